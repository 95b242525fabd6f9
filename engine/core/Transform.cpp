/*
 * Derives world-space position, rotation, scale and matrices from the local values by recursing up
 * the parent chain, caching each result on first read. The world setters convert into the parent's
 * space and store only local values through Assign, whose Invalidate clears the caches here and
 * below.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
  SceneObject* p = owner_.Parent();
  return p ? &p->GetTransform() : nullptr;
}

void Transform::Invalidate() {
  // With nothing cached here, nothing below can be cached either, so the walk stops: moving a
  // parent repeatedly with no reads between clears its subtree once. The inverse needs no test,
  // since computing it also caches localToWorld_.
  if (!hasLocalToWorld_ && !hasRotation_ && !hasLossyScale_ && !hasPosition_) return;
  hasLocalToWorld_ = hasWorldToLocal_ = hasRotation_ = hasLossyScale_ = hasPosition_ = false;
  ++changes_;
  for (const auto& child : owner_.Children()) child->GetTransform().Invalidate();
}

Mat4 Transform::LocalToWorld() const {
  if (!hasLocalToWorld_) {
    const Mat4 local = Compose(localPosition_, localRotation_, localScale_);
    const Transform* p = Parent();
    localToWorld_ = p ? p->LocalToWorld() * local : local;
    hasLocalToWorld_ = true;
  }
  return localToWorld_;
}

// Children placed in world space ask for their parent's inverse, which seldom moves, every time they move.
Mat4 Transform::WorldToLocal() const {
  if (!hasWorldToLocal_) {
    worldToLocal_ = glm::inverse(LocalToWorld());
    hasWorldToLocal_ = true;
  }
  return worldToLocal_;
}

Vec3 Transform::CachePosition() const {
  const Transform* p = Parent();
  // Reading through the parent's matrix caches localToWorld_ on every ancestor. Their position_
  // may stay unset, yet Invalidate still finds a flag there and reaches this transform.
  position_ = p ? p->TransformPoint(localPosition_) : localPosition_;
  hasPosition_ = true;
  return position_;
}

Quat Transform::CacheRotation() const {
  const Transform* p = Parent();
  rotation_ = p ? glm::normalize(p->Rotation() * localRotation_) : localRotation_;
  hasRotation_ = true;
  return rotation_;
}

Vec3 Transform::LossyScale() const {
  if (!hasLossyScale_) {
    const Transform* p = Parent();
    lossyScale_ = p ? p->LossyScale() * localScale_ : localScale_;
    hasLossyScale_ = true;
  }
  return lossyScale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = Parent();
  Assign(localPosition_, p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = Parent();
  // Solves parent * local = world for local, the reverse of CacheRotation.
  Assign(localRotation_, glm::normalize(p ? glm::inverse(p->Rotation()) * world : world));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.f)); }

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - Position();
  // A target within 1e-6 gives no usable direction, so the rotation stays.
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

}  // namespace engine
