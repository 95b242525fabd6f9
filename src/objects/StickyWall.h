#pragma once
// A wall of a spike trap that catches the lead once its trigger is on (its trap fired, or content left it on):
// it hangs him on itself, and the last wall of the trap finishes him and pins his pelvis with a joint that
// breaks under _breakForce. Each wall acts once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class FixedJoint;
}  // namespace engine

namespace Client::Scripts {

class SpikeTrap;

class StickyWall : public engine::Component {
  ENGINE_COMPONENT(StickyWall)

 public:
  // Whether the wall's trigger is on.
  bool CanStick() const;
  void CanStick(bool on);

  void Fields(engine::FieldVisitor& v) override;
  // Takes the wall's own collider.
  void OnCreated() override;
  // Catch and pin: nothing once the game is over or the trigger is off; the collider must be on a target layer
  // and belong to the lead (a lead who has just died counts).
  void OnTriggerBegin(engine::Collider& other) override;
  // Lets the body fall off, when the wall is meant to.
  void UnFix();

 private:
  engine::LayerMask _targetLayers;
  bool _isLastWall = false;
  bool _shouldStick = true;
  bool _shouldUnFix = false;
  engine::Ref<SpikeTrap> _trap;
  float _breakForce = 1000.f;
  engine::Ref<engine::FixedJoint> _fixedJoint;
  engine::Ref<engine::Collider> _collider;
};

}  // namespace Client::Scripts
