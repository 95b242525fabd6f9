#pragma once
// Conversions between the runtime's math types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Simulation.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose ToPose(const btTransform& t) { return {ToVec(t.getOrigin()), ToQuat(t.getRotation())}; }

// The Bullet volume of a collider's shape; null when it has none.
std::unique_ptr<btCollisionShape> ToBt(const ColliderShape& shape);

inline ObjectRec& RecOf(const btCollisionObject& o) { return *static_cast<ObjectRec*>(o.getUserPointer()); }

}  // namespace engine::physics_detail
