/*
 * Passes a joint's settings, and its coming and going, on to the world's simulation. Enabling adds
 * the joint and disabling removes it; the setters store the value first and call the simulation
 * only while rec_ is set.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

void Joint::SetConnectedBody(RigidBody* body) {
  connectedBody_ = body;
  if (rec_) GetWorld().Get<Physics>().Sim().Reconfigure(*this);
}

void Joint::SetBreakForce(float force) {
  breakForce_ = force;
  if (rec_) GetWorld().Get<Physics>().Sim().UpdateBreakForce(*this, GetWorld().GetTime().fixedDeltaTime);
}

void Joint::Fields(FieldVisitor& v) {
  v("connectedBody", connectedBody_);
  v("breakForce", breakForce_, {0, 1e9});
}

void Joint::OnEnabled() { GetWorld().Get<Physics>().Sim().Add(*this); }

void Joint::OnDisabled() { GetWorld().Get<Physics>().Sim().Remove(*this); }

}  // namespace engine
