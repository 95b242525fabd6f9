#pragma once
// What a player meets in a level, read from the level's own objects, so that any level, old or new, names its
// mechanics without a setting of its own. Each trap counts as one kind: a cell's trap makes a trap cell, a trap
// with sticky walls a sticky wall, a trap that falls open under the lead a trap door, any other trap a spike trap.
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Client::Scripts::UI {

enum class Mechanic : int {
  DrawnPath,
  Guards,
  SpikeTraps,
  TrapDoors,
  StickyWalls,
  AutomaticDoors,
  ContactCells,
  TrapCells,
  Crates,
  Truck,
  Helicopter,
};

// The objects of the active parts of `level` that show `mechanic`, in the level's order: for a trap cell its trap,
// for a drawn path the lead of a level steered by drawing (as the current level says). Empty when the level has
// none.
std::vector<engine::SceneObject*> ObjectsOf(Mechanic mechanic, const engine::SceneObject& level);

}  // namespace Client::Scripts::UI

template <>
struct engine::EnumNames<Client::Scripts::UI::Mechanic> {
  static constexpr std::string_view names[] = {"DrawnPath",   "Guards",         "SpikeTraps",   "TrapDoors",
                                               "StickyWalls", "AutomaticDoors", "ContactCells", "TrapCells",
                                               "Crates",      "Truck",          "Helicopter"};
};
