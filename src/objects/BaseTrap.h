#pragma once
// A trap: a trigger volume that fires on the living, uncaught lead entering it, once unless it is always active,
// and announces each firing on OnTrapActivated. A raycast trap ignores its volume and is fired only by the
// prisoner's downward test, which calls Activate directly.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/UniEvent.h"
#include "src/game/Crossing.h"

namespace engine {
class Collider;
}

namespace Client::Scripts {

class BasePlayer;

class BaseTrap : public engine::Component {
  ENGINE_COMPONENT(BaseTrap)

 public:
  BaseTrap();
  ~BaseTrap() override;

  // Every firing through the trigger volume, after the trap has started on the prisoner.
  static EventSystem::UniEvent<BaseTrap*> OnTrapActivated;
  // The blow of a started trap lands on its prisoner, however the trap was fired (raycast traps too).
  static EventSystem::UniEvent<BaseTrap*> OnTrapStruck;

  // A death on this trap gets the cinematic death camera.
  bool CamCutEnabled = true;
  // The trap ignores its trigger volume; a pinned prisoner is pulled towards the world origin.
  bool IsRaycastTrap = false;
  // The prisoner goes limp at the first blow.
  bool RagDollOnStart = false;

  void Fields(engine::FieldVisitor& v) override;
  // The firing rule. Nothing once the game is over, on a raycast trap, or on a fired trap that is not always
  // active; the collider must be on a target layer and belong to the living, uncaught lead.
  void OnTriggerBegin(engine::Collider& other) override;
  // Forgets a collider of the prisoner inside an always-active trap.
  void OnTriggerEnd(engine::Collider& other) override;
  // Starts the trap on `trappedPlayer`, without the firing rule's checks. A bare trap only records the firing.
  virtual void Activate(BasePlayer*) {}

 protected:
  engine::Ref<engine::Collider> _collider;
  engine::LayerMask _targetLayers;
  bool _isAlwaysActive = false;
  bool _isActivated = false;

 private:
  // Whether another live collider of `player` is already inside; forgets those that are gone.
  bool HasInside(const BasePlayer& player);

  // Colliders of the lead inside an always-active trap: a body of several colliders enters once.
  std::vector<engine::Ref<engine::Collider>> inside;
};

inline EventSystem::UniEvent<BaseTrap*> BaseTrap::OnTrapActivated{"BaseTrap.OnTrapActivated"};
inline EventSystem::UniEvent<BaseTrap*> BaseTrap::OnTrapStruck{"BaseTrap.OnTrapStruck"};

}  // namespace Client::Scripts
