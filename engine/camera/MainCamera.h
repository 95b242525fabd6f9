#pragma once
// The camera the world is seen through: it looks along +Z of its transform (left-handed, +Y up), with a vertical
// field of view and the aspect of the screen (the Pointer service's screen size). Screen points are in pixels
// with the origin at the bottom-left. While a follow camera is live, the Cameras service places this camera and
// sets its field of view every frame.
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

namespace engine {

class MainCamera : public Component {
  ENGINE_COMPONENT(MainCamera)
 public:
  // Vertical, in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearPlane() const { return near_; }
  float FarPlane() const { return far_; }

  Vec2 ScreenSize() const;
  // Width over height.
  float Aspect() const;

  // World to camera space (position and rotation of the transform; its scale is ignored).
  Mat4 ViewMatrix() const;
  // Camera to clip space, depth -1 (near) to 1 (far).
  Mat4 ProjectionMatrix() const;

  // The ray from the near plane through `screen`.
  Ray RayFromScreen(Vec2 screen) const;
  // `world` in pixels (x, y) and its distance in front of the camera along its forward axis (z; negative behind).
  Vec3 ScreenFromWorld(const Vec3& world) const;

  void Fields(FieldVisitor& v) override {
    v("fieldOfView", fieldOfView_, {1, 179});
    v("near", near_, {0.01, 100});
    v("far", far_, {1, 100000});
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float fieldOfView_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  // The last view matrix and the pose it inverts: markers ask for it many times a frame while the camera holds.
  mutable Vec3 viewPosition_{0.f};
  mutable Quat viewRotation_{1.f, 0.f, 0.f, 0.f};
  mutable Mat4 view_{1.f};
  mutable bool hasView_ = false;
};

}  // namespace engine
