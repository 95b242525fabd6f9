#pragma once
// Plain overlap tests for the trigger shapes that come in pairs most often: spheres and capsules (segments swept
// by a radius) with each other and with boxes. They answer what GJK on the shapes' cores with their margins would,
// at a fraction of its cost.
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <optional>

namespace engine::physics_detail {

// Squared distance between the segments p1..q1 and p2..q2.
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2);

// A convex shape placed in world space, with what the plain tests need of it worked out once: a shape met in many
// pairs in one step is placed once for all of them.
struct PlacedShape {
  const btConvexShape* shape = nullptr;
  btTransform transform;
  bool round = false;  // a sphere or a capsule: the segment p..q swept by `radius`
  btVector3 p{0, 0, 0}, q{0, 0, 0};
  btScalar radius = 0;
  bool box = false;  // a box: the inverse of its transform
  btTransform inverse;
};
PlacedShape PlaceShape(const btConvexShape& shape, const btTransform& t);

// Whether the two shapes, placed in world space, overlap; none when either is neither a sphere, a capsule nor a
// box, or both are boxes (the caller then asks GJK).
std::optional<bool> AnalyticOverlap(const PlacedShape& a, const PlacedShape& b);
std::optional<bool> AnalyticOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                    const btTransform& tb);

}  // namespace engine::physics_detail
