#include "engine/physics/FixedJoint.h"

#include "engine/content/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FixedJoint);

void FixedJoint::SetConnectedBody(RigidBody* body) {
  connectedBody_ = body;
  if (rec_) GetWorld().Get<Physics>().Sim().Reconfigure(*this);
}

void FixedJoint::SetBreakForce(float force) {
  breakForce_ = force;
  if (rec_) GetWorld().Get<Physics>().Sim().UpdateBreakForce(*this, GetWorld().GetTime().fixedDeltaTime);
}

void FixedJoint::Fields(FieldVisitor& v) {
  v("connectedBody", connectedBody_);
  v("breakForce", breakForce_);
  v("enablePreprocessing", enablePreprocessing_);
}

void FixedJoint::OnEnabled() { GetWorld().Get<Physics>().Sim().Add(*this); }

void FixedJoint::OnDisabled() { GetWorld().Get<Physics>().Sim().Remove(*this); }

}  // namespace engine
