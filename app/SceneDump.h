#pragma once
// `--dump FILE`: the live scene as JSON, for designers and tests.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"
#include "engine/core/World.h"

namespace cellbreak {

// Every object of `world`, parents before children: its `path` (names from the root joined by '/'), `tag`,
// `layer`, own `active` flag, world `position`, `rotation` (Euler degrees) and `scale`, and its `components`,
// each with its `type`, `enabled` and its fields written as content writes them (references as "@path" or
// "@path:Type", null when they lead nowhere).
nlohmann::ordered_json DumpScene(const engine::World& world);

// Writes DumpScene(world) to `file`, replacing it.
engine::Status WriteSceneDump(const engine::World& world, const std::filesystem::path& file);

}  // namespace cellbreak
