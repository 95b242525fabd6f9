#pragma once
// A virtual camera: it sits at its follow target's position plus a follow offset given in world space (so the
// view does not swing when the target turns) and faces its look-at target. Without a follow target it keeps its
// position, without a look-at target its rotation, so clearing both stops the view where it is. While it is live
// (Cameras::Live) the main camera takes its pose and its lens field of view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class FollowCamera : public Component {
  ENGINE_COMPONENT(FollowCamera)
 public:
  SceneObject* FollowTarget() const { return follow_.Get(); }
  void SetFollowTarget(Ref<SceneObject> target) { follow_ = std::move(target); }
  SceneObject* LookAtTarget() const { return lookAt_.Get(); }
  void SetLookAtTarget(Ref<SceneObject> target) { lookAt_ = std::move(target); }

  // The lens's vertical field of view, in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // The body's offset from the follow target, in world space.
  const Vec3& FollowOffset() const { return followOffset_; }
  void SetFollowOffset(const Vec3& offset) { followOffset_ = offset; }

  // Among enabled follow cameras the highest priority is live; of equal ones, the one enabled last.
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  bool IsLive() const;

  // Moves this camera's transform to where its targets put it (the Cameras service does this every frame).
  void Place();

  void Fields(FieldVisitor& v) override {
    v("follow", follow_);
    v("lookAt", lookAt_);
    v("fieldOfView", fieldOfView_, {1, 179});
    v("followOffset", followOffset_, {-1000, 1000});
    v("priority", priority_);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<SceneObject> follow_;
  Ref<SceneObject> lookAt_;
  float fieldOfView_ = 60.f;
  Vec3 followOffset_{0.f, 12.f, -8.f};
  int priority_ = 10;
};

}  // namespace engine
