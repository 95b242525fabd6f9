#pragma once
// The part of `cellbreak check` that looks at the levels: the start scene's list of them, and each level template
// built as a level load builds it.
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Template.h"

namespace cellbreak {

// What keeps `level` from being played, by its file and object path: no Level on its root, no exit, a trap
// without its collider, a door without its parts, a cell without its prisoners, an exit without a vehicle, or
// navigation data that cannot be built from its floors.
std::vector<engine::ContentError> CheckLevel(const engine::Template& level);

// The level errors of the folder of `content`: a start scene that lists no level or one outside levels/, and
// CheckLevel of every template in levels/ that loads (those that do not are CheckAll's to report).
std::vector<engine::ContentError> CheckLevels(engine::Content& content);

}  // namespace cellbreak
