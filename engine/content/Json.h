#pragma once
// Reading content JSON: files with positioned parse errors, JSON pointers, number tuples.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"

namespace engine {

// The parsed file; nullopt with one error naming line and column when it does not parse or cannot be read.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& relative,
                                           std::vector<ContentError>& errors);

// `pointer` extended by one object key (escaped as JSON pointers require; a long key cut to its prefix) or array
// index.
std::string PointerTo(std::string_view pointer, std::string_view key);
std::string PointerTo(std::string_view pointer, std::size_t index);

// Fills `out` from an array of exactly out.size() numbers, each within a float's range; false otherwise.
bool ReadFloats(const nlohmann::json& j, std::span<float> out);

}  // namespace engine
