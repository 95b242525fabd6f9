/*
 * Moves a follow camera to its targets and keeps it registered with the Cameras service while
 * enabled; that service calls Place and chooses the live camera.
 */
#include "engine/camera/FollowCamera.h"

#include "engine/camera/Cameras.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FollowCamera);

bool FollowCamera::IsLive() const {
  const Cameras* cameras = GetWorld().Find<Cameras>();
  return cameras && cameras->Live() == this;
}

void FollowCamera::Place() {
  Transform& t = GetTransform();
  if (SceneObject* follow = follow_.Get()) t.SetPosition(follow->GetTransform().Position() + followOffset_);
  if (SceneObject* lookAt = lookAt_.Get()) {
    // Measured after the move above, so the aim fits the new position. A target closer than 1e-5
    // gives no usable direction, and the rotation stays.
    const Vec3 towards = lookAt->GetTransform().Position() - t.Position();
    if (glm::length(towards) > 1e-5f) t.SetRotation(LookRotation(towards));
  }
}

void FollowCamera::OnEnabled() { GetWorld().Get<Cameras>().Add(*this); }

void FollowCamera::OnDisabled() { GetWorld().Get<Cameras>().Remove(*this); }

}  // namespace engine
