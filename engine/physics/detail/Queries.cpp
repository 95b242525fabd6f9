// Ray queries. The broadphase is walked here rather than through Bullet's world ray test so that boxes, spheres
// and capsules, nearly every collider of a level, get exact closed-form tests (Bullet's iterative convex cast costs
// several times more), also as parts of a body; meshes go through Bullet's per-object ray test.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/physics/detail/Simulation.h"

namespace engine::physics_detail {

// What Bullet's ray walk takes from its callback: the inverse of the unit direction, its signs, the length.
struct RayTerms {
  RayTerms(const btVector3& from, const btVector3& to) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      inverse[i] = dir[i] == 0.f ? BT_LARGE_FLOAT : 1.f / dir[i];
      signs[i] = inverse[i] < 0.f;
    }
    reach = dir.dot(to - from);
  }
  btVector3 inverse;
  unsigned int signs[3];
  btScalar reach;
};

namespace {

struct ShapeHit {
  float fraction;
  btVector3 normal;  // world space
};

// Entry of the segment from + (to - from)·f, f in [0, limit], into a box; none when it starts inside.
std::optional<ShapeHit> RayBox(const btTransform& t, const btVector3& half, const btVector3& from,
                               const btVector3& to, float limit) {
  const btVector3 o = t.invXform(from);
  const btVector3 d = (to - from) * t.getBasis();  // into the box's axes
  float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
    }
    leave = std::min(leave, t2);
  }
  if (axis < 0 || enter > leave || enter < 0.f || enter > limit) return std::nullopt;
  btVector3 n(0.f, 0.f, 0.f);
  n[axis] = d[axis] > 0.f ? -1.f : 1.f;
  return ShapeHit{enter, t.getBasis() * n};
}

std::optional<ShapeHit> RaySphere(const btVector3& centre, float radius, const btVector3& from, const btVector3& to,
                                  float limit) {
  const btVector3 m = from - centre;
  const btVector3 d = to - from;
  const float c = m.length2() - radius * radius;
  if (c < 0.f) return std::nullopt;  // starts inside
  const float a = d.length2();
  const float b = m.dot(d);
  const float disc = b * b - a * c;
  if (disc < 0.f) return std::nullopt;
  const float f = (-b - std::sqrt(disc)) / a;
  if (f < 0.f || f > limit) return std::nullopt;
  return ShapeHit{f, (m + d * f) / radius};
}

// Entry of the segment into the capsule around a..b: the nearest of the entries into its side and its two end
// spheres, which together make it up; none when it starts inside.
std::optional<ShapeHit> RayCapsule(const btVector3& a, const btVector3& b, float radius, const btVector3& from,
                                   const btVector3& to, float limit) {
  const btVector3 ba = b - a, oa = from - a, d = to - from;
  const float baba = ba.length2();
  const float along = baba > 0.f ? std::clamp(oa.dot(ba) / baba, 0.f, 1.f) : 0.f;
  if ((oa - ba * along).length2() < radius * radius) return std::nullopt;
  std::optional<ShapeHit> best = RaySphere(a, radius, from, to, limit);
  if (auto end = RaySphere(b, radius, from, to, best ? best->fraction : limit)) best = end;
  const float bard = ba.dot(d), baoa = ba.dot(oa);
  const float qa = baba * d.length2() - bard * bard;
  const float qb = baba * d.dot(oa) - baoa * bard;
  const float qc = baba * oa.length2() - baoa * baoa - radius * radius * baba;
  const float disc = qb * qb - qa * qc;
  if (qa > 1e-12f && disc >= 0.f) {
    const float f = (-qb - std::sqrt(disc)) / qa;
    const float y = baoa + f * bard;
    if (f >= 0.f && f <= (best ? best->fraction : limit) && y > 0.f && y < baba)
      best = ShapeHit{f, (oa + d * f - ba * (y / baba)) / radius};
  }
  return best;
}

// Bullet's convex cast settles a ray within about a centimetre of a capsule's surface: rays that come this close
// to grazing one are left to it, so that a query answers as it always has.
constexpr float kGraze = 0.02f;

constexpr float kFocusPad = 0.01f;  // metres

// The closed-form entry into a box, sphere or capsule placed at `t`; none when the shape has no closed form here,
// or the ray nearly grazes a capsule.
std::optional<std::optional<ShapeHit>> RayConvex(const btCollisionShape& shape, const btTransform& t,
                                                 const btVector3& from, const btVector3& to, float limit) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return RayBox(t, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, to, limit);
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(t.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius(), from, to, limit);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 half(0.f, 0.f, 0.f);
      half[capsule.getUpAxis()] = capsule.getHalfHeight();
      const btVector3 a = t(-half), b = t(half);
      const float pass = std::sqrt(SegmentDistance2(from, to, a, b));
      if (std::abs(pass - capsule.getRadius()) < kGraze) return std::nullopt;
      return RayCapsule(a, b, capsule.getRadius(), from, to, limit);
    }
    default:
      return std::nullopt;
  }
}

// The hits of one query: the nearest so far, or each collider's nearest.
class Hits {
 public:
  Hits(const btVector3& from, const btVector3& to, std::vector<RayHit>* all)
      : from_(ToVec(from)), to_(ToVec(to)), length_(glm::length(to_ - from_)), all_(all) {}

  // Fraction of the ray beyond which a hit changes nothing.
  float Limit() const { return all_ ? 1.f : nearest_; }

  void Add(Collider& c, float f, btVector3 normal) {
    if (normal.length2() > 0.f) normal.normalize();
    const RayHit hit{&c, &c.Owner(), from_ + (to_ - from_) * f, ToVec(normal), f * length_};
    if (!all_) {
      if (f > nearest_) return;
      nearest_ = f;
      best_ = hit;
      return;
    }
    const auto same = std::find_if(all_->begin(), all_->end(), [&c](const RayHit& h) { return h.collider == &c; });
    if (same == all_->end()) {
      all_->push_back(hit);
    } else if (hit.distance < same->distance) {
      *same = hit;
    }
  }

  const std::optional<RayHit>& Best() const { return best_; }

 private:
  Vec3 from_, to_;
  float length_;
  std::vector<RayHit>* all_;
  float nearest_ = 1.f;
  std::optional<RayHit> best_;
};

class Walker final : public btBroadphaseRayCallback {
 public:
  Walker(const QueryFilter& filter, bool hitTriggers, const btVector3& from, const btVector3& to,
         const RayTerms& terms, Hits& hits)
      : filter_(filter), hitTriggers_(hitTriggers), from_(from), to_(to), hits_(hits), bullet_(*this) {
    m_rayDirectionInverse = terms.inverse;
    for (int i = 0; i < 3; ++i) m_signs[i] = terms.signs[i];
    m_lambda_max = terms.reach;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectRec& rec = RecOf(object);
    const btCollisionShape& shape = *object.getCollisionShape();
    if (rec.compound) {  // a body's parts may differ in layer: they are judged one by one as they are hit
      if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        ClosedFormParts(object, rec, static_cast<const btCompoundShape&>(shape));
      return true;
    }
    Collider& c = *rec.colliders.front();
    if (!Accepts(c)) return true;
    if (const auto hit = RayConvex(shape, object.getWorldTransform(), from_, to_, hits_.Limit())) {
      if (*hit) hits_.Add(c, (*hit)->fraction, (*hit)->normal);
    } else {
      BulletTest(object);
    }
    return true;
  }

 private:
  // Bullet's ray test of one object, reporting into the same hits.
  class BulletHits final : public btCollisionWorld::RayResultCallback {
   public:
    explicit BulletHits(Walker& walker) : walker_(walker) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const ObjectRec& o = RecOf(*r.m_collisionObject);
      // Bullet names a compound's child by the triangle index of the hit's shape info.
      Collider* c = o.ColliderAt(o.compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
      if (c && walker_.Accepts(*c))
        walker_.hits_.Add(*c, r.m_hitFraction,
                          normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
      m_closestHitFraction = walker_.hits_.Limit();
      return m_closestHitFraction;
    }

   private:
    Walker& walker_;
  };

  void BulletTest(const btCollisionObject& object) {
    bullet_.m_closestHitFraction = hits_.Limit();
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_),
                                    const_cast<btCollisionObject*>(&object),  // only read; Bullet's signature lacks const
                                    object.getCollisionShape(), object.getWorldTransform(), bullet_);
  }

  // A body's parts, each judged by its own layer; Bullet's test of the whole body when a part has no closed
  // form for this ray.
  void ClosedFormParts(const btCollisionObject& object, const ObjectRec& rec, const btCompoundShape& compound) {
    const int n = compound.getNumChildShapes();
    std::array<std::optional<ShapeHit>, kClosedFormParts> found;
    if (n > kClosedFormParts) {
      BulletTest(object);
      return;
    }
    for (int i = 0; i < n; ++i) {
      const btTransform t = object.getWorldTransform() * compound.getChildTransform(i);
      const auto hit = RayConvex(*compound.getChildShape(i), t, from_, to_, 1.f);
      if (!hit) {
        BulletTest(object);
        return;
      }
      found[static_cast<std::size_t>(i)] = *hit;
    }
    for (int i = 0; i < n; ++i) {
      Collider* c = rec.ColliderAt(i);
      const auto& hit = found[static_cast<std::size_t>(i)];
      if (c && hit && hit->fraction <= hits_.Limit() && Accepts(*c)) hits_.Add(*c, hit->fraction, hit->normal);
    }
  }
  static constexpr int kClosedFormParts = 8;  // bodies with more parts go to Bullet whole

  bool Accepts(const Collider& c) const {
    return filter_.layers.Contains(c.Owner().Layer()) && (hitTriggers_ || !c.IsTrigger());
  }

  const QueryFilter& filter_;
  bool hitTriggers_;
  btVector3 from_, to_;
  Hits& hits_;
  BulletHits bullet_;
};

}  // namespace

bool Simulation::FocusQueries(const Vec3& min, const Vec3& max) {
  if (stale_) Sync();
  struct Gather final : btDbvt::ICollide {
    explicit Gather(std::vector<const btDbvtNode*>& leaves) : out(leaves) {}
    void Process(const btDbvtNode* leaf) override { out.push_back(leaf); }
    std::vector<const btDbvtNode*>& out;
  } gather(focus_.leaves);
  focus_.leaves.clear();
  focus_.min = ToBt(min);
  focus_.max = ToBt(max);
  // A little wider than the box, so that no leaf that a ray inside it crosses is missed by rounding.
  const btVector3 pad(kFocusPad, kFocusPad, kFocusPad);
  const btDbvtVolume volume = btDbvtVolume::FromMM(focus_.min - pad, focus_.max + pad);
  for (const btDbvt& tree : broadphase_.m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, focusStack_, gather);
  for (std::vector<float>& side : focus_.sides) side.clear();
  focus_.relativeSet = false;
  for (const btDbvtNode* leaf : focus_.leaves)
    for (int k = 0; k < 3; ++k) {
      focus_.sides[k].push_back(leaf->volume.Mins()[k]);
      focus_.sides[3 + k].push_back(leaf->volume.Maxs()[k]);
    }
  focus_.generation = generation_;
  return !focus_.leaves.empty();
}

bool Simulation::CrossFocus(const btVector3& from, const btVector3& to, const RayTerms& terms) {
  const auto inside = [this](const btVector3& p) {
    return p.x() >= focus_.min.x() && p.y() >= focus_.min.y() && p.z() >= focus_.min.z() &&
           p.x() <= focus_.max.x() && p.y() <= focus_.max.y() && p.z() <= focus_.max.z();
  };
  if (focus_.generation != generation_ || !inside(from) || !inside(to)) return false;
  focus_.crossed.clear();
  const std::size_t n = focus_.leaves.size();
  if (n == 0) return true;
  if (!focus_.relativeSet || from != focus_.origin) {
    for (int side = 0; side < 6; ++side) {
      const float start = from[side % 3];
      focus_.relative[side].resize(n);
      for (std::size_t i = 0; i < n; ++i) focus_.relative[side][i] = focus_.sides[side][i] - start;
    }
    focus_.origin = from;
    focus_.relativeSet = true;
  }
  // Bullet's walk takes a leaf when the ray crosses its volume (every volume above it then holds it too), by the
  // slab test of btRayAabb2: it goes on while the latest entry into a slab so far comes no later than the earliest
  // exit, and takes the leaf when the latest entry of all lies within reach and the earliest exit beyond the start.
  // That is the latest of the three entries against the earliest of the three exits, of the same products of the
  // same sides; a fan's rays are nearly level, so the two level slabs turn most leaves away before the third.
  const float* near[3];
  const float* far[3];
  float inverse[3];
  for (int k = 0; k < 3; ++k) {
    near[k] = focus_.relative[terms.signs[k] ? 3 + k : k].data();
    far[k] = focus_.relative[terms.signs[k] ? k : 3 + k].data();
    inverse[k] = terms.inverse[k];
  }
  const float reach = terms.reach;
  for (std::size_t i = 0; i < n; ++i) {
    const float x0 = near[0][i] * inverse[0], x1 = far[0][i] * inverse[0];
    const float z0 = near[2][i] * inverse[2], z1 = far[2][i] * inverse[2];
    if (x0 > z1 || z0 > x1) continue;
    const float y0 = near[1][i] * inverse[1], y1 = far[1][i] * inverse[1];
    const float enter = std::max(std::max(x0, y0), z0);
    const float leave = std::min(std::min(x1, y1), z1);
    if ((enter <= leave) & (enter < reach) & (leave > 0.f)) focus_.crossed.push_back(static_cast<std::uint32_t>(i));
  }
  return true;
}

void Simulation::WalkRay(const btVector3& from, const btVector3& to, bool focused, btBroadphaseRayCallback& walker) {
  if (!focused) {
    broadphase_.rayTest(from, to, walker);
    return;
  }
  for (const std::uint32_t i : focus_.crossed)
    walker.process(static_cast<const btBroadphaseProxy*>(focus_.leaves[i]->data));
}

std::optional<RayHit> Simulation::RayCast(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                                          bool hitTriggers) {
  if (stale_) Sync();
  const btVector3 a = ToBt(from), b = ToBt(to);
  const RayTerms terms(a, b);
  const bool focused = CrossFocus(a, b, terms);
  if (focused && focus_.crossed.empty()) return std::nullopt;
  Hits hits(a, b, nullptr);
  Walker walker(filter, hitTriggers, a, b, terms, hits);
  WalkRay(a, b, focused, walker);
  return hits.Best();
}

void Simulation::RayCastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter, bool hitTriggers,
                            std::vector<RayHit>& out) {
  out.clear();
  if (stale_) Sync();
  const btVector3 a = ToBt(from), b = ToBt(to);
  const RayTerms terms(a, b);
  const bool focused = CrossFocus(a, b, terms);
  Hits hits(a, b, &out);
  Walker walker(filter, hitTriggers, a, b, terms, hits);
  WalkRay(a, b, focused, walker);
  std::sort(out.begin(), out.end(), [](const RayHit& x, const RayHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider->Id() < y.collider->Id();
  });
}

}  // namespace engine::physics_detail
