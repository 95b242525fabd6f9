// The Bullet constraint of each joint kind.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/LimitedJoint.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Simulation.h"

namespace engine::physics_detail {

namespace {

// A frame at the limited joint's object's origin whose X axis (the twist axis of Bullet's cone) runs along the
// joint's axis in the world.
btTransform LimitFrame(const LimitedJoint& j) {
  const Transform& t = j.GetTransform();
  const Vec3 local = glm::length(j.Axis()) > 0.f ? glm::normalize(j.Axis()) : Vec3(0.f, -1.f, 0.f);
  const Vec3 axis = glm::normalize(t.Rotation() * local);
  // The shortest turn from +X onto the axis (half a turn about Y when they are opposite).
  const float d = glm::dot(kRight, axis);
  const Quat turn = d < -0.9999f ? Quat(0.f, 0.f, 1.f, 0.f)
                                 : glm::normalize(Quat(1.f + d, glm::cross(kRight, axis)));
  return btTransform(ToBt(turn), ToBt(t.Position()));
}

}  // namespace

std::unique_ptr<btTypedConstraint> Simulation::MakeConstraint(const Joint& j, btRigidBody& a, btRigidBody& b,
                                                              const btTransform& anchor) {
  if (const auto* limited = dynamic_cast<const LimitedJoint*>(&j)) {
    const btTransform frame = LimitFrame(*limited);
    auto c = std::make_unique<btConeTwistConstraint>(a, b, a.getWorldTransform().inverse() * frame,
                                                     b.getWorldTransform().inverse() * frame);
    const btScalar swing = glm::radians(limited->SwingLimit());
    c->setLimit(swing, swing, glm::radians(limited->TwistLimit()));
    return c;
  }
  // Both frames sit at the anchor: the connected body's origin (the own body's, when that is pinned to the world).
  return std::make_unique<btFixedConstraint>(a, b, a.getWorldTransform().inverse() * anchor,
                                             b.getWorldTransform().inverse() * anchor);
}

}  // namespace engine::physics_detail
