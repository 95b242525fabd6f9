#include "engine/physics/detail/Overlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Squared distance from a point, in the box's own frame, to the box of half extents `h`.
btScalar BoxDistance2(const btVector3& local, const btVector3& h) {
  btScalar d2 = 0.f;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::max(std::abs(local[i]) - h[i], btScalar(0));
    d2 += out * out;
  }
  return d2;
}

// Whether the round shape comes within `reach` of the box core: the distance from its segment to the box is a
// convex function along the segment, so a golden-section search finds its least value.
bool RoundNearBox(const PlacedShape& r, const PlacedShape& b) {
  const btVector3 p = b.inverse(r.p), q = b.inverse(r.q);
  const btVector3 h = static_cast<const btBoxShape&>(*b.shape).getHalfExtentsWithoutMargin();
  const btScalar reach = b.shape->getMargin();
  const btScalar limit = (r.radius + reach) * (r.radius + reach);
  const auto at = [&](btScalar s) { return BoxDistance2(p + (q - p) * s, h); };
  if (at(0.f) < limit || at(1.f) < limit) return true;
  if ((q - p).length2() <= 1e-12f) return false;
  // Every point of the segment lies within the segment's own bounds, so their distance from the box bounds every
  // try of the search from below: a clear miss there (a capsule standing beside a box) needs no search.
  btVector3 low = p, high = p;
  low.setMin(q);
  high.setMax(q);
  btScalar gap2 = 0.f;
  for (int i = 0; i < 3; ++i) {
    const btScalar gap = std::max({low[i] - h[i], -h[i] - high[i], btScalar(0)});
    gap2 += gap * gap;
  }
  if (gap2 > 1.001f * limit + 1e-8f) return false;
  // No point of the segment lies nearer the box than its middle's distance less half its length: when that is
  // clearly out of reach, every point the search would try is too (the slack covers the rounding of its tries).
  const btScalar middle = std::sqrt(BoxDistance2((p + q) * 0.5f, h)) - 0.5f * (q - p).length();
  if (middle > 1.001f * (r.radius + reach) + 1e-4f) return false;
  constexpr btScalar kRatio = 0.618034f;
  constexpr int kSteps = 24;  // shrinks the bracket below 1e-5 of the segment
  btScalar lo = 0.f, hi = 1.f, x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  btScalar f1 = at(x1), f2 = at(x2);
  for (int i = 0; i < kSteps; ++i) {
    if (std::min(f1, f2) < limit) return true;
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min(f1, f2) < limit;
}

}  // namespace

// Squared distance between the segments p1..q1 and p2..q2 (closest points by clamped parameters).
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  constexpr btScalar kEpsilon = 1e-12f;
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0.f, t = 0.f;
  if (a <= kEpsilon && e <= kEpsilon) return r.length2();
  if (a <= kEpsilon) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

PlacedShape PlaceShape(const btConvexShape& shape, const btTransform& t) {
  PlacedShape placed;
  placed.shape = &shape;
  placed.transform = t;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      placed.round = true;
      placed.p = placed.q = t.getOrigin();
      placed.radius = static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 half(0.f, 0.f, 0.f);
      half[capsule.getUpAxis()] = capsule.getHalfHeight();
      placed.round = true;
      placed.p = t(-half);
      placed.q = t(half);
      placed.radius = capsule.getRadius();
      break;
    }
    case BOX_SHAPE_PROXYTYPE:
      placed.box = true;
      placed.inverse = t.inverse();
      break;
    default:
      break;
  }
  return placed;
}

std::optional<bool> AnalyticOverlap(const PlacedShape& a, const PlacedShape& b) {
  if (a.round && b.round) {
    const btScalar reach = a.radius + b.radius;
    return SegmentDistance2(a.p, a.q, b.p, b.q) < reach * reach;
  }
  if (a.round && b.box) return RoundNearBox(a, b);
  if (b.round && a.box) return RoundNearBox(b, a);
  return std::nullopt;
}

std::optional<bool> AnalyticOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                    const btTransform& tb) {
  return AnalyticOverlap(PlaceShape(a, ta), PlaceShape(b, tb));
}

}  // namespace engine::physics_detail
