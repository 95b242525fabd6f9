// Contacts and trigger overlaps: convex trigger pairs are tested for overlap as Bullet dispatches them, everything
// else is read from the contact manifolds after the step; the pairs are compared with the last step's set and
// the differences delivered once the step is over, so that no hook runs inside Bullet.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/physics/detail/Simulation.h"

namespace engine::physics_detail {

namespace {

// Solid colliders closer than this count as touching: a resting contact hovers around zero distance, and this
// margin keeps it from flickering into a new contact every few steps. Triggers need a real overlap.
constexpr float kContactSkin = 0.01f;

struct Part {
  const btConvexShape* shape;  // null when the part is not convex
  btTransform transform;
};

bool IsCompound(const btCollisionObject& o, const ObjectRec& rec) {
  return rec.compound && o.getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
}

// The shape of part i of an object: a compound child, or the object's one shape.
const btCollisionShape& ShapeOf(const btCollisionObject& o, const ObjectRec& rec, int i) {
  const btCollisionShape* shape = o.getCollisionShape();
  return IsCompound(o, rec) ? *static_cast<const btCompoundShape&>(*shape).getChildShape(i) : *shape;
}

bool AllConvex(const btCollisionObject& o, const ObjectRec& rec) {
  for (int i = 0; i < static_cast<int>(rec.colliders.size()); ++i)
    if (!ShapeOf(o, rec, i).isConvex()) return false;
  return true;
}

// Part i of an object in world space.
Part PartOf(const btCollisionObject& o, const ObjectRec& rec, int i) {
  const btCollisionShape& shape = ShapeOf(o, rec, i);
  btTransform t = o.getWorldTransform();
  if (IsCompound(o, rec)) t = t * static_cast<const btCompoundShape&>(*o.getCollisionShape()).getChildTransform(i);
  return {shape.isConvex() ? static_cast<const btConvexShape*>(&shape) : nullptr, t};
}

// Hands `f` each active receiver on the collider's object while `live()` holds: hooks may add components, or
// switch off a collider whose hooks are still to come.
template <class Live, class F>
void ForEachReceiver(const Collider& c, Live&& live, F&& f) {
  const auto& list = c.Owner().Components();
  for (std::size_t i = 0; i < list.size() && live(); ++i)
    if (Component* receiver = list[i].get(); receiver->IsActiveAndEnabled()) f(*receiver);
}

}  // namespace

Simulation::Pair Simulation::Pair::Of(Collider& c0, Collider& c1, bool trigger, bool& swapped) {
  swapped = c1.Id() < c0.Id();
  Pair pair;
  pair.a = swapped ? &c1 : &c0;
  pair.b = swapped ? &c0 : &c1;
  pair.ida = pair.a->Id();
  pair.idb = pair.b->Id();
  pair.trigger = trigger;
  return pair;
}

bool Simulation::Pair::KeyBefore(const Pair& o) const {
  if (ida != o.ida) return ida < o.ida;
  if (idb != o.idb) return idb < o.idb;
  return trigger < o.trigger;
}

bool Simulation::Pair::Before(const Pair& o) const {
  if (ida != o.ida) return ida < o.ida;
  if (idb != o.idb) return idb < o.idb;
  if (trigger != o.trigger) return trigger < o.trigger;
  return std::tie(depth, point.x, point.y, point.z, impulse) < std::tie(o.depth, o.point.x, o.point.y, o.point.z, o.impulse);
}

Vec3 Simulation::PointVelocity(const ObjectRec& o, const btVector3& point) const {
  if (o.kind != Kind::Dynamic && o.kind != Kind::Kinematic) return Vec3(0.f);
  const BodyRec& b = *o.body;
  const btRigidBody& rb = *b.rigid;
  // A dynamic body's velocity before the step is the one it hit with; a kinematic body's is its motion this step.
  const bool dynamic = o.kind == Kind::Dynamic;
  const btVector3 linear = dynamic ? b.linear : rb.getLinearVelocity();
  const btVector3 angular = dynamic ? b.angular : rb.getAngularVelocity();
  return ToVec(linear + angular.cross(point - rb.getCenterOfMassPosition()));
}

void Simulation::AddPoint(const btPersistentManifold& m, const btManifoldPoint& p) {
  const ObjectRec& r0 = RecOf(*m.getBody0());
  const ObjectRec& r1 = RecOf(*m.getBody1());
  const bool trigger = IsTrigger(r0.kind) || IsTrigger(r1.kind);
  if (p.getDistance() >= (trigger ? 0.f : kContactSkin)) return;
  Collider* c0 = r0.ColliderAt(p.m_index0);
  Collider* c1 = r1.ColliderAt(p.m_index1);
  if (!c0 || !c1) return;
  bool swap = false;
  Pair pair = Pair::Of(*c0, *c1, trigger, swap);
  pair.depth = p.getDistance();
  const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
  pair.point = ToVec(at);
  const Vec3 n = ToVec(p.m_normalWorldOnB);  // from body 1 towards body 0
  pair.normal = swap ? -n : n;
  if (!trigger) {
    const Vec3 v0 = PointVelocity(r0, at);
    const Vec3 v1 = PointVelocity(r1, at);
    pair.relativeVelocity = swap ? v1 - v0 : v0 - v1;
    pair.impulse = p.getAppliedImpulse();
  }
  found_.push_back(pair);
}

void Simulation::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  const auto& o0 = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& o1 = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  Simulation& sim = static_cast<Dispatcher&>(dispatcher).sim;
  if ((IsTrigger(RecOf(o0).kind) || IsTrigger(RecOf(o1).kind)) && sim.TestTriggerPair(o0, o1)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {

// Whether two convex parts overlap: a plain test for spheres, capsules and boxes, otherwise GJK on the shapes'
// cores, whose margins then decide.
bool Overlaps(const PlacedShape& a, const PlacedShape& b) {
  if (const std::optional<bool> plain = AnalyticOverlap(a, b)) return *plain;
  btGjkEpaSolver2::sResults result;
  btGjkEpaSolver2::Distance(a.shape, a.transform, b.shape, b.transform, btVector3(1.f, 0.f, 0.f), result);
  using Status = btGjkEpaSolver2::sResults;
  return result.status == Status::Penetrating ||
         (result.status == Status::Separated && result.distance < a.shape->getMargin() + b.shape->getMargin());
}

}  // namespace

// An object meets several others in a crowd: its parts are placed once a step for all of its pairs.
const std::vector<PlacedShape>* Simulation::Placed(const btCollisionObject& o, ObjectRec& rec) const {
  if (rec.placedStep != steps_) {
    rec.placedStep = steps_;
    rec.placed.clear();
    rec.convex = AllConvex(o, rec);
    for (int i = 0; rec.convex && i < static_cast<int>(rec.colliders.size()); ++i) {
      const Part part = PartOf(o, rec, i);
      rec.placed.push_back(PlaceShape(*part.shape, part.transform));
    }
  }
  return rec.convex ? &rec.placed : nullptr;
}

// Tests every part of one object against every part of the other for overlap. False, with nothing recorded, when
// a part is not convex: Bullet's contact generation then serves the pair.
bool Simulation::TestTriggerPair(const btCollisionObject& o0, const btCollisionObject& o1) {
  ObjectRec& r0 = RecOf(o0);
  ObjectRec& r1 = RecOf(o1);
  const std::vector<PlacedShape>* a = Placed(o0, r0);
  const std::vector<PlacedShape>* b = Placed(o1, r1);
  if (!a || !b) return false;
  for (std::size_t i = 0; i < a->size(); ++i)
    for (std::size_t j = 0; j < b->size(); ++j)
      if (Overlaps((*a)[i], (*b)[j])) AddOverlap(*r0.ColliderAt(static_cast<int>(i)), *r1.ColliderAt(static_cast<int>(j)));
  return true;
}

void Simulation::AddOverlap(Collider& c0, Collider& c1) {
  bool swapped = false;
  found_.push_back(Pair::Of(c0, c1, true, swapped));
}

void Simulation::Gather() {
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher_.getManifoldByIndexInternal(i);
    for (int k = 0; k < m.getNumContacts(); ++k) AddPoint(m, m.getContactPoint(k));
  }
  std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.Before(y); });
  // One entry per pair of colliders: the deepest point, with the impulses of all its points.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < found_.size(); ++i) {
    if (kept > 0 && found_[kept - 1].SameKey(found_[i])) {
      Pair& into = found_[kept - 1];
      const float impulse = into.impulse + found_[i].impulse;
      if (found_[i].depth < into.depth) into = found_[i];
      into.impulse = impulse;
    } else {
      found_[kept++] = found_[i];
    }
  }
  found_.resize(kept);

  events_.clear();
  std::size_t i = 0, j = 0;
  while (i < found_.size() || j < touching_.size()) {
    if (j == touching_.size() || (i < found_.size() && found_[i].KeyBefore(touching_[j]))) {
      events_.push_back({found_[i].trigger ? EventType::TriggerBegin : EventType::Contact, found_[i]});
      ++i;
    } else if (i == found_.size() || touching_[j].KeyBefore(found_[i])) {
      if (touching_[j].trigger) events_.push_back({EventType::TriggerEnd, touching_[j]});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // Stable by type; an insertion sort needs no scratch buffer, and a step brings few events.
  for (std::size_t k = 1; k < events_.size(); ++k)
    for (std::size_t m = k; m > 0 && events_[m].type < events_[m - 1].type; --m) std::swap(events_[m], events_[m - 1]);
  touching_.swap(found_);
}

// A collider switched off since the step (and maybe on again) reports nothing more of it: its begins and contacts
// stand while the pair is still among the touching ones, its ends while both colliders are in the simulation.
bool Simulation::Current(const Event& e) const {
  if (e.type == EventType::TriggerEnd) return e.pair.a->rec_ && e.pair.b->rec_;
  return std::binary_search(touching_.begin(), touching_.end(), e.pair,
                            [](const Pair& x, const Pair& y) { return x.KeyBefore(y); });
}

void Simulation::Dispatch() {
  for (std::size_t e = 0; e < events_.size(); ++e) {
    const Event event = events_[e];
    const Pair& p = event.pair;
    const auto live = [&] { return Current(event); };
    switch (event.type) {
      case EventType::Contact: {
        const Contact onA{p.a, p.b, p.point, p.normal, p.relativeVelocity, p.normal * p.impulse};
        const Contact onB{p.b, p.a, p.point, -p.normal, -p.relativeVelocity, -p.normal * p.impulse};
        ForEachReceiver(*p.a, live, [&](Component& r) { r.OnContact(onA); });
        ForEachReceiver(*p.b, live, [&](Component& r) { r.OnContact(onB); });
        break;
      }
      case EventType::TriggerEnd:
        ForEachReceiver(*p.a, live, [&](Component& r) { r.OnTriggerEnd(*p.b); });
        ForEachReceiver(*p.b, live, [&](Component& r) { r.OnTriggerEnd(*p.a); });
        break;
      case EventType::TriggerBegin:
        ForEachReceiver(*p.a, live, [&](Component& r) { r.OnTriggerBegin(*p.b); });
        ForEachReceiver(*p.b, live, [&](Component& r) { r.OnTriggerBegin(*p.a); });
        break;
    }
  }
}

void Simulation::Forget(const Collider& c) {
  std::erase_if(touching_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

}  // namespace engine::physics_detail
