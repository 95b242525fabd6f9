#pragma once
// A body that moves its object: dynamic (gravity, forces and contacts move it, and its pose is written back to the
// transform after every physics step) or kinematic (it follows its transform and pushes dynamic bodies). Its
// colliders are the solid colliders on its object and below it, up to the next rigid body. The centre of mass is the
// object's origin.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
class Simulation;
}  // namespace physics_detail

class RigidBody final : public Component {
  ENGINE_COMPONENT(RigidBody)

 public:
  // How a dynamic body's transform is shown between physics steps (set at the interpolation stage of each frame).
  enum class Interpolation {
    None,         // the pose of the last step
    Interpolate,  // between the last two steps (one step behind)
    Extrapolate,  // the last step's pose moved on by the body's velocity
  };

  // Kilograms; a dynamic body weighs at least kMinMass.
  static constexpr float kMinMass = 1e-4f;
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Switching to dynamic starts the body at rest where its transform is.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  Interpolation GetInterpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

  // A force in newtons at the centre of mass, acting over the next physics step only (velocity changes by
  // force / mass × step). Ignored while kinematic or not in the world, and when a component is not finite.
  void AddForce(const Vec3& force);
  // Linear velocity in metres per second; a kinematic body reports its motion over the last step.
  Vec3 Velocity() const;
  // Ignored while kinematic or not in the world.
  void SetVelocity(const Vec3& velocity);

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class physics_detail::Simulation;
  float mass_ = 1.f;
  bool isKinematic_ = false;
  Interpolation interpolation_ = Interpolation::None;
  physics_detail::BodyRec* rec_ = nullptr;
};

template <>
struct EnumNames<RigidBody::Interpolation> {
  static constexpr std::string_view names[] = {"None", "Interpolate", "Extrapolate"};
};

}  // namespace engine
