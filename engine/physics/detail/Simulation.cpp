#include "engine/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physics_detail {

namespace {

// The hook rules decide which pairs exist at all: one side on a rigid body, and a trigger or a dynamic body
// involved. Static-static, kinematic-static and kinematic-kinematic solid pairs are never even tested.
constexpr bool Pairs(Kind a, Kind b) {
  if (a == Kind::Query || b == Kind::Query) return false;
  return (HasBody(a) || HasBody(b)) && (IsTrigger(a) || IsTrigger(b) || a == Kind::Dynamic || b == Kind::Dynamic);
}
constexpr int Group(Kind k) { return 1 << static_cast<int>(k); }
constexpr int Mask(Kind k) {
  int mask = 0;
  for (int other = 0; other <= static_cast<int>(Kind::Query); ++other)
    if (Pairs(k, static_cast<Kind>(other))) mask |= 1 << other;
  return mask;
}

constexpr float kSleepSpeed = 0.1f;
constexpr int kTidyAfterAdded = 32;  // m/s and rad/s under which a resting body may fall asleep

// Poses within this of each other count as unchanged, so that the rounding of a write-back is not taken for a
// move by someone else.
bool Near(const Pose& a, const Pose& b) {
  return glm::length(a.position - b.position) <= 1e-4f && std::abs(glm::dot(a.rotation, b.rotation)) >= 1.f - 1e-6f;
}
bool Same(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

Pose ObjectPose(const SceneObject& o) {
  const Transform& t = o.GetTransform();
  return {t.Position(), t.Rotation()};
}
Pose ColliderPose(const Collider& c, const Vec3& scale) {
  const Transform& t = c.Owner().GetTransform();
  const Quat q = t.Rotation();
  return {t.Position() + q * (c.Center() * scale), q};
}
Pose Relative(const Pose& parent, const Pose& child) {
  const Quat inv = glm::inverse(parent.rotation);
  return {inv * (child.position - parent.position), glm::normalize(inv * child.rotation)};
}
int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

Collider* ObjectRec::ColliderAt(int index) const {
  if (!compound) return colliders.empty() ? nullptr : colliders.front();
  return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[static_cast<std::size_t>(index)] : nullptr;
}

bool Simulation::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const BodyRec* a = RecOf(*static_cast<const btCollisionObject*>(p0->m_clientObject)).body;
  const BodyRec* b = RecOf(*static_cast<const btCollisionObject*>(p1->m_clientObject)).body;
  return !a || a != b;  // a body's own triggers never meet its own parts
}

btDefaultCollisionConstructionInfo Simulation::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
  return info;
}

Simulation::Simulation()
    : world_(std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_)) {
  world_->setGravity(btVector3(0.f, -9.81f, 0.f));
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  dispatcher_.setNearCallback(&Simulation::NearCallback);
}

Simulation::~Simulation() {
  for (auto& j : joints_)
    if (j->constraint) world_->removeConstraint(j->constraint.get());
  for (auto& b : bodies_)
    if (b->rigid->isInWorld()) world_->removeRigidBody(b->rigid.get());
  for (auto& c : colliders_)
    if (c->object) world_->removeCollisionObject(c->object.get());
  world_.reset();
}

BodyRec* Simulation::NearestBody(const SceneObject& o) const {
  for (const SceneObject* x = &o; x; x = x->Parent())
    for (const auto& comp : x->Components())
      if (const auto* b = dynamic_cast<const RigidBody*>(comp.get()); b && b->rec_) return b->rec_;
  return nullptr;
}

// --- colliders ---

void Simulation::Add(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  c.rec_ = rec.get();
  ColliderRec& r = *rec;
  colliders_.push_back(std::move(rec));
  // Room for a few pairs per collider from the start, so that a group pressing closer in play does not grow the
  // pair lists on the way.
  constexpr std::size_t kPairsPerCollider = 8;
  if (const std::size_t room = kPairsPerCollider * colliders_.size(); found_.capacity() < room) {
    found_.reserve(room);
    touching_.reserve(room);
  }
  Place(r);
  stale_ = true;
}

void Simulation::Remove(Collider& c) {
  if (!c.rec_) return;
  Unplace(*c.rec_);
  Forget(c);
  std::erase_if(colliders_, [&c](const auto& r) { return r->collider == &c; });
  c.rec_ = nullptr;
  stale_ = true;
}

void Simulation::Reshape(Collider& c) {
  if (!c.rec_) return;
  Unplace(*c.rec_);
  Place(*c.rec_);
  stale_ = true;
}

void Simulation::Place(ColliderRec& r) {
  Changed();
  Collider& c = *r.collider;
  r.body = c.JoinsBodies() ? NearestBody(c.Owner()) : nullptr;
  r.scale = c.Owner().GetTransform().LossyScale();
  r.shape = ToBt(c.Shape(r.scale));
  if (!r.shape) {
    r.body = nullptr;
    return;
  }
  if (r.body && !c.IsTrigger()) {
    r.body->rec.colliders.push_back(&c);
    Rebuild(*r.body);
    return;
  }
  r.changes = kUnsynced;
  const Kind kind = c.IsQueryOnly() ? Kind::Query
                    : c.IsTrigger() ? (r.body ? Kind::BodyTrigger : Kind::Trigger)
                                    : Kind::Static;
  r.rec = ObjectRec{.kind = kind, .body = r.body, .colliders = {&c}, .id = c.Id()};
  r.pose = ColliderPose(c, r.scale);
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setWorldTransform(ToBt(r.pose));
  r.object->setUserPointer(&r.rec);
  if (c.IsTrigger() || c.IsQueryOnly())
    r.object->setCollisionFlags(r.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Unmoved static volumes sleep, so their bounds are not refreshed every step; a trigger riding a body stays
  // awake, or it would never be tested against the (sleeping) static colliders it meets.
  r.object->forceActivationState(kind == Kind::BodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(r.object.get(), Group(kind), Mask(kind));
  ++addedSinceTidy_;
  quietSteps_ = 0;
}

void Simulation::Unplace(ColliderRec& r) {
  Changed();
  if (r.object) {
    world_->removeCollisionObject(r.object.get());
    r.object.reset();
  } else if (r.body) {
    std::erase(r.body->rec.colliders, r.collider);
    Rebuild(*r.body);
  }
  r.shape.reset();  // after the rebuild: the old compound referred to it
  r.body = nullptr;
}

// --- bodies ---

void Simulation::Add(RigidBody& b) {
  auto rec = std::make_unique<BodyRec>();
  BodyRec& r = *rec;
  r.body = &b;
  r.rec = ObjectRec{.kind = Kind::Dynamic, .body = &r, .compound = true, .id = b.Id()};
  r.depth = Depth(b.Owner());
  r.applied = r.previous = r.current = ObjectPose(b.Owner());
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, &empty_);
  info.m_linearSleepingThreshold = kSleepSpeed;
  info.m_angularSleepingThreshold = kSleepSpeed;
  r.rigid = std::make_unique<btRigidBody>(info);
  r.rigid->setUserPointer(&r.rec);
  r.rigid->setWorldTransform(ToBt(r.applied));
  r.rigid->setInterpolationWorldTransform(ToBt(r.applied));
  b.rec_ = &r;
  const auto at = std::upper_bound(bodies_.begin(), bodies_.end(), r.depth,
                                   [](int depth, const auto& other) { return depth < other->depth; });
  bodies_.insert(at, std::move(rec));
  // Colliders below whose nearest body this now is move into it.
  for (Collider* c : b.Owner().GetComponentsInChildren<Collider>())
    if (c->rec_ && c->JoinsBodies() && c->rec_->body != &r && NearestBody(c->Owner()) == &r) {
      Unplace(*c->rec_);
      Place(*c->rec_);
    }
  Rebuild(r);
  stale_ = true;
}

void Simulation::Remove(RigidBody& b) {
  BodyRec* r = b.rec_;
  if (!r) return;
  Changed();
  for (auto& j : joints_)
    if (j->a == r || j->b == r) Detach(*j);
  if (r->rigid->isInWorld()) world_->removeRigidBody(r->rigid.get());
  b.rec_ = nullptr;
  std::vector<ColliderRec*> orphans;
  for (auto& c : colliders_)
    if (c->body == r) orphans.push_back(c.get());
  for (ColliderRec* c : orphans) {
    if (c->object) {
      world_->removeCollisionObject(c->object.get());
      c->object.reset();
    }
    c->body = nullptr;
  }
  std::erase_if(bodies_, [r](const auto& x) { return x.get() == r; });  // its compound goes before the shapes
  for (ColliderRec* c : orphans) {
    c->shape.reset();
    Place(*c);
  }
  stale_ = true;
}

void Simulation::Rebuild(BodyRec& b) {
  Changed();
  b.changes = kUnsynced;
  PayVelocity(b);
  btRigidBody& rb = *b.rigid;
  if (rb.isInWorld()) world_->removeRigidBody(&rb);
  const Pose pose = ObjectPose(b.body->Owner());
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.rec.colliders.size()));
  for (Collider* c : b.rec.colliders) {
    ColliderRec& r = *c->rec_;
    r.pose = Relative(pose, ColliderPose(*c, r.scale));
    compound->addChildShape(ToBt(r.pose), r.shape.get());
  }
  const bool hasShape = compound->getNumChildShapes() > 0;
  rb.setCollisionShape(hasShape ? static_cast<btCollisionShape*>(compound.get()) : &empty_);
  b.compound = std::move(compound);

  const bool dynamic = !b.body->IsKinematic();
  b.rec.kind = dynamic ? Kind::Dynamic : Kind::Kinematic;
  if (dynamic) {
    const float mass = std::max(b.body->Mass(), RigidBody::kMinMass);
    btVector3 inertia = btVector3(1.f, 1.f, 1.f) * (0.1f * mass);  // without colliders: a ball of 0.5 m radius
    if (hasShape) b.compound->calculateLocalInertia(mass, inertia);
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(mass, inertia);
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.f);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  }
  rb.updateInertiaTensor();
  // A kinematic body without a volume meets nothing and pushes nothing: it stays out of Bullet's world, and so out
  // of the broadphase, where a crowd's bones would cost more than all else, until a collider gives it a volume. A
  // dynamic one stays in, for gravity and its joints.
  if (!hasShape && !dynamic) {
    rb.setIslandTag(-1);  // as Bullet tags a kinematic body it holds, so that its joints join the other side's island
    return;
  }
  world_->addRigidBody(&rb, Group(b.rec.kind), Mask(b.rec.kind));
  ++addedSinceTidy_;
  quietSteps_ = 0;
}

void Simulation::Reconfigure(RigidBody& b) {
  BodyRec* r = b.rec_;
  if (!r) return;
  if (r->rec.kind == Kind::Kinematic && !b.IsKinematic()) {
    const Pose p = ObjectPose(b.Owner());
    r->rigid->setWorldTransform(ToBt(p));
    r->rigid->setInterpolationWorldTransform(ToBt(p));
    r->rigid->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    r->rigid->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    r->applied = r->previous = r->current = p;
  }
  Rebuild(*r);
  stale_ = true;
}

void Simulation::AddForce(RigidBody& b, const Vec3& force) {
  // A non-finite force (say, the direction of a zero vector) would turn the body's pose into NaN for good.
  if (!b.rec_ || b.rec_->rec.kind != Kind::Dynamic || !(std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z))) return;
  b.rec_->rigid->applyCentralForce(ToBt(force));
  b.rec_->rigid->activate(true);
}

Vec3 Simulation::Velocity(const RigidBody& b) const {
  if (!b.rec_) return Vec3(0.f);
  btVector3 linear, angular;
  Velocities(*b.rec_, linear, angular);
  return ToVec(linear);
}

void Simulation::Velocities(const BodyRec& b, btVector3& linear, btVector3& angular) {
  if (!b.owed) {
    linear = b.rigid->getLinearVelocity();
    angular = b.rigid->getAngularVelocity();
    return;
  }
  btTransformUtil::calculateVelocity(b.stepFrom, b.rigid->getInterpolationWorldTransform(), b.owedStep, linear, angular);
}

void Simulation::PayVelocity(BodyRec& b) {
  if (!b.owed) return;
  btVector3 linear, angular;
  Velocities(b, linear, angular);
  btRigidBody& rb = *b.rigid;
  rb.setLinearVelocity(linear);
  rb.setAngularVelocity(angular);
  rb.setInterpolationLinearVelocity(linear);
  rb.setInterpolationAngularVelocity(angular);
  b.owed = false;
}

void Simulation::SetVelocity(RigidBody& b, const Vec3& velocity) {
  if (!b.rec_ || b.rec_->rec.kind != Kind::Dynamic) return;
  b.rec_->rigid->setLinearVelocity(ToBt(velocity));
  b.rec_->rigid->activate(true);
}

// --- joints ---

void Simulation::Add(Joint& j) {
  auto rec = std::make_unique<JointRec>();
  rec->joint = &j;
  j.rec_ = rec.get();
  joints_.push_back(std::move(rec));
}

void Simulation::Remove(Joint& j) {
  if (!j.rec_) return;
  Detach(*j.rec_);
  std::erase_if(joints_, [&j](const auto& r) { return r->joint == &j; });
  j.rec_ = nullptr;
}

void Simulation::Reconfigure(Joint& j) {
  if (j.rec_) Detach(*j.rec_);
}

void Simulation::UpdateBreakForce(Joint& j, float fixedDeltaTime) {
  if (j.rec_ && j.rec_->constraint)
    j.rec_->constraint->setBreakingImpulseThreshold(j.BreakForce() * fixedDeltaTime);
}

void Simulation::Detach(JointRec& j) {
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  j.a = j.b = nullptr;
}

void Simulation::AttachJoints(float dt) {
  for (auto& jp : joints_) {
    JointRec& j = *jp;
    if (j.constraint || j.joint->broken_) continue;
    const RigidBody* connected = j.joint->ConnectedBody();
    BodyRec* own = NearestBody(j.joint->Owner());
    BodyRec* other = connected ? connected->rec_ : nullptr;
    if ((connected && !other) || own == other) continue;  // the connected body is not in the world; or nothing to hold
    btRigidBody& ra = own ? *own->rigid : btTypedConstraint::getFixedBody();
    btRigidBody& rb = other ? *other->rigid : btTypedConstraint::getFixedBody();
    auto c = MakeConstraint(*j.joint, ra, rb, (other ? other : own)->rigid->getWorldTransform());
    // Bullet breaks a constraint on the impulse of one step.
    c->setBreakingImpulseThreshold(j.joint->BreakForce() * dt);
    c->setUserConstraintPtr(&j);  // the solve order's key
    world_->addConstraint(c.get(), own && other);
    ra.activate(true);
    rb.activate(true);
    j.constraint = std::move(c);
    j.a = own;
    j.b = other;
  }
}

void Simulation::BreakJoints() {
  for (auto& j : joints_)
    if (j->constraint && !j->constraint->isEnabled()) {
      Detach(*j);
      j->joint->broken_ = true;
    }
}

// --- the step ---

void Simulation::Sync() {
  Changed();
  for (auto& b : bodies_) SyncBody(*b);
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->object) SyncOwn(*colliders_[i]);
  stale_ = false;
}

bool Simulation::Unmoved(const BodyRec& b) {
  if (b.changes != b.body->Owner().GetTransform().Changes()) return false;
  for (const Collider* c : b.rec.colliders)
    if (c->rec_->changes != c->Owner().GetTransform().Changes()) return false;
  return true;
}

void Simulation::SyncBody(BodyRec& b) {
  if (Unmoved(b)) return;
  const Pose p = ObjectPose(b.body->Owner());
  btRigidBody& rb = *b.rigid;
  bool moved = false;
  if (b.rec.kind == Kind::Kinematic) {
    if (!Same(p, b.applied)) {
      rb.setWorldTransform(ToBt(p));  // the step derives the kinematic velocity from this move
      b.applied = p;
      moved = true;
    }
  } else if (!Near(p, b.applied)) {  // someone moved the transform: the body jumps there, keeping its velocity
    rb.setWorldTransform(ToBt(p));
    rb.setInterpolationWorldTransform(ToBt(p));
    rb.activate(true);
    b.applied = b.previous = b.current = p;
    moved = true;
  }

  bool rescaled = false;
  bool shifted = false;
  for (std::size_t i = 0; i < b.rec.colliders.size(); ++i) {
    const Collider& c = *b.rec.colliders[i];
    ColliderRec& r = *c.rec_;
    const Vec3 s = c.Owner().GetTransform().LossyScale();
    if (s != r.scale) {
      rescaled = true;
      continue;
    }
    if (&c.Owner() == &b.body->Owner()) continue;  // on the body's own object: it keeps its place in the body
    const Pose rel = Relative(p, ColliderPose(c, s));
    if (!Near(rel, r.pose)) {
      r.pose = rel;
      b.compound->updateChildTransform(static_cast<int>(i), ToBt(rel), false);
      shifted = true;
    }
  }
  if (rescaled) {
    std::vector<std::unique_ptr<btCollisionShape>> old;  // released after the rebuild drops the old compound
    for (Collider* c : b.rec.colliders) {
      ColliderRec& r = *c->rec_;
      const Vec3 s = c->Owner().GetTransform().LossyScale();
      if (s == r.scale) continue;
      old.push_back(std::move(r.shape));
      r.scale = s;
      r.shape = ToBt(c->Shape(s));
    }
    Rebuild(b);
    return;
  }
  if (shifted) b.compound->recalculateLocalAabb();
  if ((moved || shifted) && rb.isInWorld()) world_->updateSingleAabb(&rb);
  // Every transform read above has its rotation cached now, so its change count tells of its next move.
  b.changes = b.body->Owner().GetTransform().Changes();
  for (Collider* c : b.rec.colliders) c->rec_->changes = c->Owner().GetTransform().Changes();
}

void Simulation::SyncOwn(ColliderRec& r) {
  const Collider& c = *r.collider;
  const Transform& t = c.Owner().GetTransform();
  if (t.Changes() == r.changes) return;
  const Vec3 s = t.LossyScale();
  if (s != r.scale) {
    Unplace(r);
    Place(r);
    return;
  }
  const Pose p = ColliderPose(c, s);
  r.changes = t.Changes();  // its rotation is cached now
  if (Same(p, r.pose)) return;
  r.pose = p;
  r.object->setWorldTransform(ToBt(p));
  // Once moved, a static volume stays awake so that its pairs with resting bodies are tested again.
  if (r.object->getActivationState() == ISLAND_SLEEPING) r.object->setActivationState(ACTIVE_TAG);
  world_->updateSingleAabb(r.object.get());
}

void Simulation::Step(float dt) {
  Sync();
  AttachJoints(dt);
  for (auto& b : bodies_) {
    // Bullet takes the motion of the kinematic bodies it holds over the step from their moves; it does not hold
    // these. Their velocity is worked out when asked for: none is, for the bones of a crowd.
    if (b->rec.kind == Kind::Kinematic && !b->rigid->isInWorld() && dt != 0.f) {
      b->stepFrom = b->rigid->getInterpolationWorldTransform();
      b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
      b->owedStep = dt;
      b->owed = true;
    }
    b->linear = b->rigid->getLinearVelocity();
    b->angular = b->rigid->getAngularVelocity();
  }
  // A joint's solve moves its dynamic side by the velocity of its kinematic one.
  for (auto& j : joints_)
    if (j->constraint && j->a && j->b && (j->a->rec.kind == Kind::Dynamic || j->b->rec.kind == Kind::Dynamic)) {
      PayVelocity(*j->a);
      PayVelocity(*j->b);
    }
  found_.clear();
  ++steps_;
  world_->stepSimulation(dt, 0);  // exactly one step of dt; forces are cleared after it
  BreakJoints();
  WriteBack();
  TidyBroadphase();
  Changed();  // the step updated and optimised the trees
  Gather();
  Dispatch();
  stale_ = true;
}

// Bullet's trees grow by insertion, which leaves a level loaded in one go with a poor tree that slows every ray.
// Unmoved objects migrate to the static tree (again by insertion) within two steps of being added, so the trees
// are rebuilt top-down once a burst of additions has settled; Bullet's own re-insertion passes over the static
// tree, which would slowly undo that, are called off.
void Simulation::TidyBroadphase() {
  if (addedSinceTidy_ < kTidyAfterAdded || ++quietSteps_ < 2) return;
  broadphase_.optimize();
  broadphase_.m_fixedleft = 0;
  addedSinceTidy_ = 0;
}

void Simulation::WriteBack() {
  for (auto& bp : bodies_) {  // parents first, so a child's world pose is set under its parent's new one
    BodyRec& b = *bp;
    if (b.rec.kind != Kind::Dynamic) continue;
    const Pose p = ToPose(b.rigid->getWorldTransform());
    b.previous = b.current;
    b.current = p;
    b.body->GetTransform().SetPositionAndRotation(p.position, p.rotation);
    b.applied = p;
  }
}

void Simulation::Smooth(const Time& time) {
  const double lag = time.time - time.fixedTime;
  const float alpha = time.fixedDeltaTime > 0.f ? static_cast<float>(lag / time.fixedDeltaTime) : 0.f;
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    const RigidBody::Interpolation mode = b.body->GetInterpolation();
    if (b.rec.kind != Kind::Dynamic || mode == RigidBody::Interpolation::None) continue;
    Transform& t = b.body->GetTransform();
    if (!Near({t.Position(), t.Rotation()}, b.applied)) continue;  // moved by someone else: the next step jumps
    Pose p = b.current;
    if (mode == RigidBody::Interpolation::Interpolate) {
      p.position = glm::mix(b.previous.position, b.current.position, alpha);
      p.rotation = glm::slerp(b.previous.rotation, b.current.rotation, alpha);
    } else {
      const Vec3 w = ToVec(b.rigid->getAngularVelocity());
      p.position += ToVec(b.rigid->getLinearVelocity()) * static_cast<float>(lag);
      const float angle = glm::length(w) * static_cast<float>(lag);
      if (angle > 0.f) p.rotation = glm::normalize(glm::angleAxis(angle, glm::normalize(w)) * p.rotation);
    }
    t.SetPositionAndRotation(p.position, p.rotation);
    b.applied = p;
  }
}

Vec3 Simulation::Gravity() const { return ToVec(world_->getGravity()); }

void Simulation::SetGravity(const Vec3& g) {
  world_->setGravity(ToBt(g));
  for (auto& b : bodies_)
    if (b->rec.kind == Kind::Dynamic) {
      b->rigid->setGravity(ToBt(g));
      b->rigid->activate(true);
    }
}

}  // namespace engine::physics_detail
