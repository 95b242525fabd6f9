/*
 * Switches colliders, rigid bodies and animator together from one flag, skipping empty references.
 */
#include "src/characters/RagDoll.h"

#include "engine/content/Registry.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(RagDoll);

void RagDoll::SetAsRagDoll(bool ragDoll) {
  // The flag starts out true, so the SetAsRagDoll(false) in OnCreated passes this check and really
  // applies the animated state.
  if (ragDoll == _isRagDoll) return;
  _isRagDoll = ragDoll;
  for (auto& collider : _colliders)
    if (collider) collider->SetEnabled(ragDoll);
  for (auto& collider : _standing)
    if (collider) collider->SetEnabled(!ragDoll);
  SetKinematicRigidBodies(!ragDoll);
  if (_animator) _animator->SetEnabled(!ragDoll);
}

void RagDoll::SetKinematicRigidBodies(bool kinematic) {
  using Interpolation = engine::RigidBody::Interpolation;
  for (auto& body : _rigidbodies) {
    if (!body) continue;
    body->SetKinematic(kinematic);
    body->SetInterpolation(kinematic ? Interpolation::None : Interpolation::Extrapolate);
  }
}

}  // namespace Client::Scripts
