/*
 * Converts points between world space and screen pixels for a camera that registers with the
 * Cameras service while enabled. Both directions combine the same projection and view matrices, so
 * they agree on lens, pose and screen size. The view matrix is cached in mutable members, so even
 * const calls can write to the object.
 */
#include "engine/camera/MainCamera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Cameras.h"
#include "engine/content/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MainCamera);

Vec2 MainCamera::ScreenSize() const { return GetWorld().Get<Pointer>().ScreenSize(); }

float MainCamera::Aspect() const {
  const Vec2 s = ScreenSize();
  // A screen of zero height yields 1 instead of a division by zero.
  return s.y > 0.f ? s.x / s.y : 1.f;
}

Mat4 MainCamera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  // Compared bit for bit: a signed zero or a NaN must not reuse the inverse of a different pose.
  const bool same = hasView_ && std::memcmp(&position, &viewPosition_, sizeof position) == 0 &&
                    std::memcmp(&rotation, &viewRotation_, sizeof rotation) == 0;
  if (!same) {
    view_ = glm::inverse(Compose(position, rotation, Vec3(1.f)));
    viewPosition_ = position;
    viewRotation_ = rotation;
    hasView_ = true;
  }
  return view_;
}

Mat4 MainCamera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

Ray MainCamera::RayFromScreen(Vec2 screen) const {
  const Vec2 size = ScreenSize();
  // On an 800 by 600 screen, pixel (400, 300) becomes (0, 0) and pixel (0, 0) becomes (-1, -1).
  const Vec2 ndc = screen / size * 2.f - 1.f;
  const Mat4 toWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
  Vec4 nearPoint = toWorld * Vec4(ndc, -1.f, 1.f);
  Vec4 farPoint = toWorld * Vec4(ndc, 1.f, 1.f);
  // The inverse projection leaves w different from 1, so each point is divided by its own w before
  // subtracting.
  const Vec3 a = Vec3(nearPoint) / nearPoint.w;
  const Vec3 b = Vec3(farPoint) / farPoint.w;
  return Ray{a, glm::normalize(b - a)};
}

Vec3 MainCamera::ScreenFromWorld(const Vec3& world) const {
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.f);
  const Vec2 ndc = Vec2(clip) / clip.w;
  const Transform& t = GetTransform();
  // Measured from the pose, because clip depth is not linear in distance.
  const float depth = glm::dot(world - t.Position(), t.Forward());
  return Vec3((ndc + 1.f) * 0.5f * ScreenSize(), depth);
}

void MainCamera::OnEnabled() { GetWorld().Get<Cameras>().Add(*this); }

void MainCamera::OnDisabled() { GetWorld().Get<Cameras>().Remove(*this); }

}  // namespace engine
