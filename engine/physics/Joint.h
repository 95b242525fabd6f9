#pragma once
// What every joint shares: it joins the nearest rigid body on its object or above it to the connected body (or,
// with only one of them, that one to the world). It takes hold at the start of the next physics step once both are
// in the world (so fields set right after adding it apply), in the relative pose the bodies have then, and breaks
// when the force it needs exceeds the break force: the constraint is then removed for good and the joint reports
// broken. The kinds (FixedJoint.h, LimitedJoint.h) say what motion the joint still allows.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct JointRec;
class Simulation;
}  // namespace physics_detail

class Joint : public Component {
  ENGINE_COMPONENT(Joint)

 public:
  RigidBody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(RigidBody* body);
  // Newtons; infinite by default (never breaks).
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force);
  bool IsBroken() const { return broken_; }

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  Joint() = default;

 private:
  friend class physics_detail::Simulation;
  Ref<RigidBody> connectedBody_;
  float breakForce_ = std::numeric_limits<float>::infinity();
  bool broken_ = false;
  physics_detail::JointRec* rec_ = nullptr;
};

}  // namespace engine
