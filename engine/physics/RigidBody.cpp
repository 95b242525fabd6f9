/*
 * Keeps a rigid body's settings and forwards changes to the simulation, which holds its motion.
 * While rec_ is null, mass and the kinematic flag are still stored for later, but forces and
 * velocities are dropped and Velocity reads zero.
 */
#include "engine/physics/RigidBody.h"

#include "engine/content/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RigidBody);

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  if (rec_) GetWorld().Get<Physics>().Sim().Reconfigure(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  // Setting the same value again must not reconfigure the body, since a switch to dynamic puts it
  // at rest.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (rec_) GetWorld().Get<Physics>().Sim().Reconfigure(*this);
}

void RigidBody::AddForce(const Vec3& force) {
  if (rec_) GetWorld().Get<Physics>().Sim().AddForce(*this, force);
}

Vec3 RigidBody::Velocity() const { return rec_ ? GetWorld().Get<Physics>().Sim().Velocity(*this) : Vec3(0.f); }

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (rec_) GetWorld().Get<Physics>().Sim().SetVelocity(*this, velocity);
}

void RigidBody::Fields(FieldVisitor& v) {
  v("mass", mass_, {0.001, 10000});
  v("isKinematic", isKinematic_);
  v("interpolation", interpolation_);
}

void RigidBody::OnEnabled() { GetWorld().Get<Physics>().Sim().Add(*this); }

void RigidBody::OnDisabled() { GetWorld().Get<Physics>().Sim().Remove(*this); }

}  // namespace engine
