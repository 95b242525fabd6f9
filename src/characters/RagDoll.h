#pragma once
// Switches a character's body between its animation (bones kinematic, animator on) and physics (bones dynamic,
// animator off). The limbs' colliders only take part while the body is limp, so that a living figure meets the
// world with its own volumes alone; the upright volumes that stand for the figure while it is animated are off
// while it is limp. It starts animated. The bones fall from the pose last shown.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Client::Scripts {

class RagDoll : public engine::Component {
  ENGINE_COMPONENT(RagDoll)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_rigidbodies", _rigidbodies);
    v("_colliders", _colliders);
    v("_standing", _standing);
    v("_animator", _animator);
  }
  void OnCreated() override { SetAsRagDoll(false); }

  // True: the bones fall and fly under physics and the animator stops; false: the animator drives the body.
  // Nothing when the body already is so.
  void SetAsRagDoll(bool ragDoll);
  // Every bone kinematic (without interpolation) or dynamic (extrapolated between steps).
  void SetKinematicRigidBodies(bool kinematic);

 private:
  std::vector<engine::Ref<engine::RigidBody>> _rigidbodies;
  std::vector<engine::Ref<engine::Collider>> _colliders;  // the limbs' volumes
  std::vector<engine::Ref<engine::Collider>> _standing;   // the animated figure's volumes
  engine::Ref<engine::Animator> _animator;
  bool _isRagDoll = true;
};

}  // namespace Client::Scripts
