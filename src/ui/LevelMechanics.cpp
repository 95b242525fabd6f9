#include "src/ui/LevelMechanics.h"

#include "src/characters/BasePlayer.h"
#include "src/game/Level.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/AutomaticDoor.h"
#include "src/objects/BaseDestructible.h"
#include "src/objects/FreePrisoners.h"
#include "src/objects/SpikeTrap.h"
#include "src/objects/StickyWall.h"
#include "src/objects/TransportHelicopter.h"
#include "src/objects/TransportTruck.h"

namespace Client::Scripts::UI {

namespace {

template <class T, class Keep>
std::vector<engine::SceneObject*> Owners(const engine::SceneObject& level, Keep keep) {
  std::vector<engine::SceneObject*> out;
  for (T* c : level.GetComponentsInChildren<T>())
    if (keep(*c)) out.push_back(&c->Owner());
  return out;
}

template <class T>
std::vector<engine::SceneObject*> Owners(const engine::SceneObject& level) {
  return Owners<T>(level, [](const T&) { return true; });
}

bool IsCellTrap(const engine::SceneObject& level, const BaseTrap& trap) {
  for (const FreePrisoners* cell : level.GetComponentsInChildren<FreePrisoners>())
    if (cell->Trap() == &trap) return true;
  return false;
}

// The kind a trap shows, the cell's trap aside.
Mechanic KindOf(const SpikeTrap& trap) {
  if (trap.IsRaycastTrap) return Mechanic::TrapDoors;
  return trap.StickyWalls.empty() ? Mechanic::SpikeTraps : Mechanic::StickyWalls;
}

std::vector<engine::SceneObject*> TrapsOf(Mechanic kind, const engine::SceneObject& level) {
  return Owners<SpikeTrap>(level, [&](const SpikeTrap& t) { return !IsCellTrap(level, t) && KindOf(t) == kind; });
}

}  // namespace

std::vector<engine::SceneObject*> ObjectsOf(Mechanic mechanic, const engine::SceneObject& level) {
  switch (mechanic) {
    case Mechanic::DrawnPath:
      if (Level::IsHandWriteMoving() && Level::Player()) return {&Level::Player()->Owner()};
      return {};
    case Mechanic::Guards:
      return Owners<BaseSecurity>(level);
    case Mechanic::SpikeTraps:
    case Mechanic::TrapDoors:
      return TrapsOf(mechanic, level);
    case Mechanic::StickyWalls: {
      // Walls whose trap is a cell's belong to the cell's lesson; content may also leave a wall on by itself.
      std::vector<engine::SceneObject*> out = TrapsOf(mechanic, level);
      if (out.empty()) out = Owners<StickyWall>(level, [](const StickyWall& w) { return w.CanStick(); });
      return out;
    }
    case Mechanic::AutomaticDoors:
      // A cell's bars are a door too, switched off and opened by the cell.
      return Owners<AutomaticDoor>(
          level, [](const AutomaticDoor& d) { return d.IsEnabled() && !d.Owner().GetComponent<FreePrisoners>(); });
    case Mechanic::ContactCells:
      return Owners<FreePrisoners>(level, [](const FreePrisoners& c) { return !c.Trap(); });
    case Mechanic::TrapCells: {
      // The trap is where the lesson happens: the lead who springs it gives his place to a friend it frees.
      std::vector<engine::SceneObject*> out;
      for (const FreePrisoners* cell : level.GetComponentsInChildren<FreePrisoners>())
        if (cell->Trap()) out.push_back(&cell->Trap()->Owner());
      return out;
    }
    case Mechanic::Crates:
      return Owners<BaseDestructible>(level);
    case Mechanic::Truck:
      return Owners<TransportTruck>(level);
    case Mechanic::Helicopter:
      return Owners<TransportHelicopter>(level);
  }
  return {};
}

}  // namespace Client::Scripts::UI
