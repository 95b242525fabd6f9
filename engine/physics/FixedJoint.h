#pragma once
// Holds two bodies in the relative pose they have when the joint takes hold: the nearest rigid body on the joint's
// object or above it, and the connected body. With only one of them the joint pins that one to the world. It takes
// hold at the start of the next physics step once both are in the world (so fields set right after adding it
// apply), and breaks when the force it needs exceeds the break force: the constraint is then removed for good and
// the component reports broken.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct JointRec;
class Simulation;
}  // namespace physics_detail

class FixedJoint final : public Component {
  ENGINE_COMPONENT(FixedJoint)

 public:
  RigidBody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(RigidBody* body);
  // Newtons; infinite by default (never breaks).
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force);
  // Kept for content and callers; the solver treats every joint alike.
  bool EnablePreprocessing() const { return enablePreprocessing_; }
  void SetEnablePreprocessing(bool on) { enablePreprocessing_ = on; }
  bool IsBroken() const { return broken_; }

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class physics_detail::Simulation;
  Ref<RigidBody> connectedBody_;
  float breakForce_ = std::numeric_limits<float>::infinity();
  bool enablePreprocessing_ = true;
  bool broken_ = false;
  physics_detail::JointRec* rec_ = nullptr;
};

}  // namespace engine
