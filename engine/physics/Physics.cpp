/*
 * Stands between a world and its simulation. Stages drive the stepping and smoothing, while ray
 * queries are checked, given a finite end point and have their trigger choice settled before the
 * simulation sees them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/detail/Simulation.h"

namespace engine {

namespace {
// How far an unbounded ray reaches: the segment tests need a finite end.
constexpr float kMaxReach = 1e5f;
}  // namespace

Physics::Physics(World& world) : world_(world), sim_(std::make_unique<physics_detail::Simulation>()) {}

// Defined here because the header only forward-declares Simulation, and unique_ptr needs the
// complete type to delete it.
Physics::~Physics() = default;

void Physics::RunStage(Stage stage) {
  // Done at every stage, even those with no work below, so that the next query takes in transforms
  // moved since.
  sim_->MarkStale();
  if (stage == Stage::PhysicsStep) {
    sim_->Step(world_.GetTime().fixedDeltaTime);
  } else if (stage == Stage::Interpolation) {
    sim_->Smooth(world_.GetTime());
  }
}

std::optional<RayHit> Physics::RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       QueryFilter filter) {
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN, which a plain `<= 0` test would let through.
  if (!(length > 0.f) || !(maxDistance > 0.f)) return std::nullopt;
  const bool triggers = filter.triggers == TriggerHits::Default ? queriesHitTriggers_ : filter.triggers == TriggerHits::Hit;
  // Dividing by the length allows a direction of any length: (0, 0, 2) with a distance of 10 is
  // scaled by 5 and ends 10 units away.
  const Vec3 to = origin + direction * (std::min(maxDistance, kMaxReach) / length);
  return sim_->RayCast(origin, to, filter, triggers);
}

void Physics::RayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RayHit>& hits,
                         QueryFilter filter) {
  const float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance > 0.f)) {
    // Without this the caller would still see the hits of an earlier query.
    hits.clear();
    return;
  }
  const bool triggers = filter.triggers == TriggerHits::Default ? queriesHitTriggers_ : filter.triggers == TriggerHits::Hit;
  const Vec3 to = origin + direction * (std::min(maxDistance, kMaxReach) / length);
  sim_->RayCastAll(origin, to, filter, triggers, hits);
}

std::optional<RayHit> Physics::LineCast(const Vec3& from, const Vec3& to, QueryFilter filter) {
  // Equal end points give a zero direction, so RayCast reports no hit.
  return RayCast(from, to - from, glm::length(to - from), filter);
}

bool Physics::FocusQueries(const Vec3& min, const Vec3& max) { return sim_->FocusQueries(min, max); }

void Physics::SyncTransforms() { sim_->Sync(); }

Vec3 Physics::Gravity() const { return sim_->Gravity(); }

void Physics::SetGravity(const Vec3& acceleration) { sim_->SetGravity(acceleration); }

}  // namespace engine
