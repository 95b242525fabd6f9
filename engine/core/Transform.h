#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space views.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& Owner() const { return owner_; }
  // The parent's transform, or null for a root.
  Transform* Parent() const;

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  Vec3 LocalEuler() const { return QuatToEuler(localRotation_); }
  // Setting a value this transform already holds, bit for bit, changes nothing and forgets nothing.
  void SetLocalPosition(const Vec3& p) { Assign(localPosition_, p); }
  void SetLocalRotation(const Quat& q) { Assign(localRotation_, glm::normalize(q)); }
  void SetLocalEuler(const Vec3& degrees) { Assign(localRotation_, EulerToQuat(degrees)); }
  void SetLocalScale(const Vec3& s) { Assign(localScale_, s); }

  Vec3 Position() const { return hasPosition_ ? position_ : CachePosition(); }
  Quat Rotation() const { return hasRotation_ ? rotation_ : CacheRotation(); }
  Vec3 Euler() const { return QuatToEuler(Rotation()); }
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetEuler(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns so that +Z points at `target`.
  void LookAt(const Vec3& target, const Vec3& up = kUp);

  // Forgets the world values cached here and below; a change of the local values or of the parent calls it.
  void Invalidate();
  // Counts the times world values cached here were forgotten. A count taken just after reading Rotation() (which
  // caches it) stays the same exactly as long as none of this transform's world values changes.
  std::uint64_t Changes() const { return changes_; }

 private:
  template <class T>
  void Assign(T& local, const T& value) {
    if (SameBits(local, value)) return;
    local = value;
    Invalidate();
  }
  Vec3 CachePosition() const;
  Quat CacheRotation() const;

  SceneObject& owner_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  // World values, computed on demand and kept until this transform or one above it changes. A value cached here
  // implies the same value cached up the parent chain, so a transform with nothing cached has nothing cached below.
  mutable Mat4 localToWorld_{1.f};
  mutable Mat4 worldToLocal_{1.f};  // cached only beside localToWorld_, its inverse
  mutable Quat rotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 position_{0.f};
  mutable Vec3 lossyScale_{1.f};
  mutable bool hasLocalToWorld_ = false;
  mutable bool hasWorldToLocal_ = false;
  mutable bool hasRotation_ = false;
  mutable bool hasPosition_ = false;
  mutable bool hasLossyScale_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
