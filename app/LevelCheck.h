#pragma once
// The part of `cellbreak check` that builds each level: objects whose components lack what they need to work.
#include <filesystem>
#include <vector>

#include "engine/content/Content.h"

namespace cellbreak {

// Builds every template in levels/ of `contentRoot` that loads and reports, by file and object path, a trap
// without its collider, a door without its parts, a cell without its prisoners and an exit without a vehicle.
std::vector<engine::ContentError> CheckLevels(const std::filesystem::path& contentRoot);

}  // namespace cellbreak
