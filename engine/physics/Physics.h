#pragma once
// The physics service of a world (world.Get<Physics>()). At every fixed step, after the components' physics-step
// hooks, it brings kinematic bodies and static colliders to their transforms, advances the simulation by one fixed
// step, writes dynamic bodies' poses back to their transforms, and then delivers, in this order: contact hooks
// (two solid colliders started touching, at least one on a dynamic body), trigger-end hooks and trigger-begin hooks
// (a trigger and another collider stopped or started overlapping, at least one of them on a rigid body, kinematic
// counting). Each hook goes to every enabled component of the collider's object, trigger and other side alike.
// A collider that is disabled, deactivated or destroyed leaves its overlaps without an end hook. Query-only
// colliders take part in none of this: only queries meet them.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace engine {

class Collider;
class RigidBody;
class Joint;
namespace physics_detail {
class Simulation;
}

// A collider met by a query. The pointers stay valid until the end of the frame.
struct RayHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  Vec3 point{0.f};
  Vec3 normal{0.f};               // unit surface normal on the side the ray came from
  float distance = 0.f;           // from the ray's origin to `point`
};

// Whether a query meets trigger colliders.
enum class TriggerHits { Default, Hit, Ignore };

struct QueryFilter {
  LayerMask layers{~0u};                        // meets colliders whose object's layer is in the mask
  TriggerHits triggers = TriggerHits::Default;  // Default: as Physics::QueriesHitTriggers says
};

class Physics : public Service {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  void RunStage(Stage stage) override;

  // The nearest collider met within `maxDistance` of `origin` along `direction` (any length); none for a zero
  // direction or a distance that is not positive; an infinite distance has no limit. A collider that contains the
  // origin is not met.
  std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                QueryFilter filter = {});
  // Every collider the ray meets, once each at its nearest point, nearest first; replaces the contents of `hits`.
  void RayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RayHit>& hits,
                  QueryFilter filter = {});
  // The first collider met on the segment from `from` to `to`.
  std::optional<RayHit> LineCast(const Vec3& from, const Vec3& to, QueryFilter filter = {});

  // Ray casts that follow and lie wholly within the box from `min` to `max` walk only the colliders found in it
  // now, rather than the whole world: the same answers, for less, when many short rays go out in one place. Lasts
  // until queries next take in moved transforms (the next stage at the latest) or a collider comes or goes.
  // False when no collider lies near the box: rays within it then meet nothing, until then.
  bool FocusQueries(const Vec3& min, const Vec3& max);

  // Queries see the transforms as they were at the first query after the current stage of the frame began (every
  // stage and every step's hooks start anew). Call this after moving colliders to query their new places within
  // the same pass of hooks.
  void SyncTransforms();

  // Whether queries with TriggerHits::Default meet triggers; true unless changed.
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // Metres per second squared; (0, -9.81, 0) unless changed.
  Vec3 Gravity() const;
  void SetGravity(const Vec3& acceleration);

 private:
  friend class Collider;
  friend class RigidBody;
  friend class Joint;
  physics_detail::Simulation& Sim() { return *sim_; }

  World& world_;
  std::unique_ptr<physics_detail::Simulation> sim_;
  bool queriesHitTriggers_ = true;
};

}  // namespace engine
