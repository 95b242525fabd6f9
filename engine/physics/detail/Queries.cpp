// Ray queries through Bullet's broadphase, filtered by layer and trigger flag per collider.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Simulation.h"

namespace engine::physics_detail {

namespace {

class Collector final : public btCollisionWorld::RayResultCallback {
 public:
  Collector(const QueryFilter& filter, bool hitTriggers, const Vec3& from, const Vec3& to, std::vector<RayHit>* all)
      : filter_(filter), hitTriggers_(hitTriggers), from_(from), to_(to), length_(glm::length(to - from)), all_(all) {}

  // A body's parts may differ in layer: they are judged one by one as they are hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectRec& o = RecOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o.compound || Accepts(*o.colliders.front());
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ObjectRec& o = RecOf(*r.m_collisionObject);
    // Bullet names a compound's child by the triangle index of the hit's shape info.
    Collider* c = o.ColliderAt(o.compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!c || (o.compound && !Accepts(*c))) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.length2() > 0.f) normal.normalize();
    const float f = r.m_hitFraction;
    const RayHit hit{c, &c->Owner(), from_ + (to_ - from_) * f, ToVec(normal), f * length_};
    if (!all_) {
      m_closestHitFraction = f;
      m_collisionObject = r.m_collisionObject;
      best_ = hit;
      return f;
    }
    const auto same = std::find_if(all_->begin(), all_->end(), [c](const RayHit& h) { return h.collider == c; });
    if (same == all_->end()) {
      all_->push_back(hit);
    } else if (hit.distance < same->distance) {
      *same = hit;
    }
    return m_closestHitFraction;  // stays 1: every hit along the whole ray
  }

  const std::optional<RayHit>& Best() const { return best_; }

 private:
  bool Accepts(const Collider& c) const {
    return filter_.layers.Contains(c.Owner().Layer()) && (hitTriggers_ || !c.IsTrigger());
  }

  const QueryFilter& filter_;
  bool hitTriggers_;
  Vec3 from_, to_;
  float length_;
  std::vector<RayHit>* all_;
  std::optional<RayHit> best_;
};

}  // namespace

std::optional<RayHit> Simulation::RayCast(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                                          bool hitTriggers) {
  if (stale_) Sync();
  Collector collector(filter, hitTriggers, from, to, nullptr);
  world_->rayTest(ToBt(from), ToBt(to), collector);
  return collector.Best();
}

void Simulation::RayCastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter, bool hitTriggers,
                            std::vector<RayHit>& hits) {
  hits.clear();
  if (stale_) Sync();
  Collector collector(filter, hitTriggers, from, to, &hits);
  world_->rayTest(ToBt(from), ToBt(to), collector);
  std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider->Id() < y.collider->Id();
  });
}

}  // namespace engine::physics_detail
