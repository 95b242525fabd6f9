#pragma once
// The Bullet side of the physics service, internal to engine/physics: one Bullet object per static or trigger
// collider and per rigid body (a compound of its solid colliders; a kinematic body without any is left out until it
// has one), a constraint per joint, pose sync with the transforms, the step, contact and trigger gathering, and ray
// queries.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/physics/detail/SolveOrder.h"

namespace engine {
class Collider;
class RigidBody;
class Joint;
}  // namespace engine

namespace engine::physics_detail {

struct Pose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

// What a Bullet object stands for; the broadphase pairs kinds by the hook rules. Query objects pair with nothing.
enum class Kind : std::uint8_t { Static, Trigger, Kinematic, Dynamic, BodyTrigger, Query };
constexpr bool IsTrigger(Kind k) { return k == Kind::Trigger || k == Kind::BodyTrigger; }
constexpr bool HasBody(Kind k) { return k == Kind::Kinematic || k == Kind::Dynamic || k == Kind::BodyTrigger; }

struct BodyRec;
struct RayTerms;

// A transform's change count that no sync has taken yet.
constexpr std::uint64_t kUnsynced = ~std::uint64_t{0};

// User data of one Bullet collision object.
struct ObjectRec {
  Kind kind = Kind::Static;
  BodyRec* body = nullptr;          // the rigid body its colliders belong to
  bool compound = false;            // colliders are indexed by compound child
  std::vector<Collider*> colliders{};
  ObjectId id = 0;                  // the collider's, or the rigid body's
  // Its parts placed in the world for the trigger tests of the step numbered `placedStep`, when all are convex.
  std::vector<PlacedShape> placed{};
  std::uint64_t placedStep = 0;
  bool convex = false;
  // The collider behind a contact point's or ray hit's shape index; null when out of range.
  Collider* ColliderAt(int index) const;
};

struct ColliderRec {
  Collider* collider = nullptr;
  BodyRec* body = nullptr;                    // the body it belongs to; null when static
  std::unique_ptr<btCollisionShape> shape;    // null: no volume, no presence
  Vec3 scale{1.f};                            // world scale the shape was built at
  Pose pose;                                  // last applied: world pose (own object) or pose in the body
  std::unique_ptr<btCollisionObject> object;  // own Bullet object, unless a solid part of a body
  ObjectRec rec;
  std::uint64_t changes = kUnsynced;          // its object's transform's change count at the last sync
};

struct BodyRec {
  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  ObjectRec rec;
  int depth = 0;                             // ancestors of the body's object: parents write back first
  Pose applied;                              // pose last taken from or written to the transform
  Pose previous, current;                    // poses after the last two steps
  btVector3 linear{0, 0, 0}, angular{0, 0, 0};  // velocities before the step
  std::uint64_t changes = kUnsynced;             // its object's transform's change count at the last sync
  // A kinematic body outside Bullet's world takes its motion over each step as Bullet would, but works out the
  // velocity only when asked: from its pose at the step before the last (`stepFrom`) to that at the last (its
  // interpolation pose), over `owedStep` seconds, while `owed`.
  btTransform stepFrom = btTransform::getIdentity();
  float owedStep = 0.f;
  bool owed = false;
};

struct JointRec {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;  // null until it takes hold
  BodyRec* a = nullptr;                           // its own body (null: the world)
  BodyRec* b = nullptr;                           // the connected body (null: the world)
};

class Simulation {
 public:
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  void Add(Collider& c);
  void Remove(Collider& c);
  // Dimensions or centre changed.
  void Reshape(Collider& c);

  void Add(RigidBody& b);
  void Remove(RigidBody& b);
  // Mass or kinematic flag changed.
  void Reconfigure(RigidBody& b);
  void AddForce(RigidBody& b, const Vec3& force);
  Vec3 Velocity(const RigidBody& b) const;
  void SetVelocity(RigidBody& b, const Vec3& velocity);

  void Add(Joint& j);
  void Remove(Joint& j);
  // Connected body changed: the joint takes hold anew at the next step.
  void Reconfigure(Joint& j);
  void UpdateBreakForce(Joint& j, float fixedDeltaTime);

  // One fixed step of `dt` seconds with its hooks.
  void Step(float dt);
  // Shows dynamic bodies with interpolation between steps.
  void Smooth(const Time& time);
  void MarkStale() { stale_ = true; }
  void Sync();

  std::optional<RayHit> RayCast(const Vec3& from, const Vec3& to, const QueryFilter& filter, bool hitTriggers);
  void RayCastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter, bool hitTriggers,
                  std::vector<RayHit>& hits);
  // Rays within the box from `min` to `max` walk only the broadphase leaves found in it now, until the next change;
  // false when there are none.
  bool FocusQueries(const Vec3& min, const Vec3& max);

  Vec3 Gravity() const;
  void SetGravity(const Vec3& g);

 private:
  // A pair of colliders touching or overlapping after a step; `a` has the smaller id.
  struct Pair {
    ObjectId ida = 0, idb = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    float depth = 0.f;                    // deepest point's distance (negative when penetrating)
    Vec3 point{0.f}, normal{0.f};         // normal from b towards a
    Vec3 relativeVelocity{0.f};           // a minus b
    float impulse = 0.f;
    bool SameKey(const Pair& o) const { return ida == o.ida && idb == o.idb && trigger == o.trigger; }
    bool KeyBefore(const Pair& o) const;
    // Key order, then the points' own values: a total order, so that the merge of one pair's points does not
    // depend on the order in which Bullet found them.
    bool Before(const Pair& o) const;
    // The pair of two colliders in key order; `swapped` tells whether c1 came first.
    static Pair Of(Collider& c0, Collider& c1, bool trigger, bool& swapped);
  };
  enum class EventType : std::uint8_t { Contact, TriggerEnd, TriggerBegin };
  struct Event {
    EventType type;
    Pair pair;
  };

  BodyRec* NearestBody(const SceneObject& o) const;
  void Place(ColliderRec& r);
  void Unplace(ColliderRec& r);
  void Rebuild(BodyRec& b);
  // Neither the body's object nor the object of any of its parts moved since the last sync.
  static bool Unmoved(const BodyRec& b);
  void SyncBody(BodyRec& b);
  void SyncOwn(ColliderRec& r);
  // The velocity of a kinematic body outside Bullet's world over the last step: given, or worked out.
  static void Velocities(const BodyRec& b, btVector3& linear, btVector3& angular);
  // Gives Bullet's body the velocity it is owed, as Bullet's own step would have.
  static void PayVelocity(BodyRec& b);
  void Detach(JointRec& j);
  // The constraint of a joint's kind between `a` and `b` as they lie now.
  static std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& j, btRigidBody& a, btRigidBody& b,
                                                           const btTransform& anchor);
  void AttachJoints(float dt);
  void BreakJoints();
  void WriteBack();
  void TidyBroadphase();
  void Gather();
  void Dispatch();
  bool Current(const Event& e) const;
  void Forget(const Collider& c);
  void AddPoint(const btPersistentManifold& m, const btManifoldPoint& p);
  // Whether the focus is current and holds the ray from `from` to `to`; then the focused leaves whose volumes it
  // crosses are in focus_.crossed, those that Bullet's ray walk would take and in its order.
  bool CrossFocus(const btVector3& from, const btVector3& to, const RayTerms& terms);
  // Hands `walker` every broadphase leaf whose volume the ray crosses: those of focus_.crossed when `focused`,
  // else those Bullet's ray walk finds.
  void WalkRay(const btVector3& from, const btVector3& to, bool focused, btBroadphaseRayCallback& walker);
  // Anything that may move, add or remove a broadphase leaf or reshape the trees calls this.
  void Changed() { ++generation_; }
  Vec3 PointVelocity(const ObjectRec& o, const btVector3& point) const;

  // Convex trigger pairs skip Bullet's contact generation: an overlap test is all they need.
  struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, Simulation& s) : btCollisionDispatcher(config), sim(s) {}
    Simulation& sim;
  };
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  bool TestTriggerPair(const btCollisionObject& o0, const btCollisionObject& o1);
  // The object's parts placed for this step's trigger tests; null when one is not convex.
  const std::vector<PlacedShape>* Placed(const btCollisionObject& o, ObjectRec& rec) const;
  void AddOverlap(Collider& c0, Collider& c1);

  // Pools for contact manifolds and pair algorithms: room for a few times what the busiest level holds at once;
  // beyond it Bullet allocates. Bullet's defaults (4,096 each) fill 4 MiB for every world, each check world too.
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration config_{PoolSizes()};
  Dispatcher dispatcher_{&config_, *this};
  btDbvtBroadphase broadphase_;
  OrderedSolver solver_;
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  } filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btEmptyShape empty_;

  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;  // by depth, parents first
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<Pair> touching_, found_;            // last step's pairs and this step's (sorted once gathered)
  std::vector<Event> events_;
  bool stale_ = true;
  // The leaves of both trees that met the focus box, in the order of Bullet's walk (dynamic tree first, each
  // depth first, second child first); good while the generation they were gathered at is current.
  struct Focus {
    btVector3 min{0, 0, 0}, max{0, 0, 0};
    std::uint64_t generation = 0;
    std::vector<const btDbvtNode*> leaves;
    // Per side of the leaves' volumes (least x, y, z, then greatest x, y, z), that side of each leaf; then the
    // same less the start of the rays, while they start at `origin` (a fan's rays share their apex).
    std::array<std::vector<float>, 6> sides, relative;
    btVector3 origin{0, 0, 0};
    bool relativeSet = false;
    std::vector<std::uint32_t> crossed;  // the leaves the last ray crossed, by index
  } focus_;
  std::uint64_t generation_ = 1;
  btNodeStack focusStack_;
  int addedSinceTidy_ = 0;  // objects added to the broadphase since its trees were last rebuilt
  int quietSteps_ = 0;      // steps since the last addition
  std::uint64_t steps_ = 0;  // steps begun
};

}  // namespace engine::physics_detail
