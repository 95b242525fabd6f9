#pragma once
// Whole-file reads, atomic whole-file replacement and directory creation.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace engine {

// The whole content of a file; none when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file at `path` with `content`: writes a temporary file beside it, flushes it to the disk, then
// renames it over the target. On any failure the old file is left as it was and the temporary file is removed; the
// failure names the file and the system's reason.
// The directory must exist.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view content);

// Creates `path` and any missing parents; succeeds when the directory exists afterwards.
Status CreateDirectories(const std::filesystem::path& path);

}  // namespace engine
