// The agents' step: neighbours, steering corners, velocities, movement, overlaps, and the move onto the mesh.
// Priorities decide who gives way: an agent only steers around, and is only pushed by, agents at least as
// important as itself (lower or equal numbers).
#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/navigation/detail/NavigationImpl.h"

namespace engine {

namespace {

constexpr float kRangePerRadius = 12.f;     // how far an agent looks for others and for walls
constexpr float kShortcutPerRadius = 30.f;  // how far ahead it looks for a straighter line
constexpr float kArriveSlack = 0.02f;
constexpr float kResolveFactor = 0.7f;  // share of an overlap removed per pass
constexpr int kResolvePasses = 4;
constexpr float kTurnMinSpeed = 0.1f;
constexpr float kMeetMargin = 1.5f;  // agents closer than this many touching distances may meet

float Range(const NavAgent& a) { return a.Radius() * kRangePerRadius; }

// How much of an overlap with `other` the agent `self` takes: all of it from a more important agent, half
// from an equal, none from a less important one.
float PushShare(const NavAgent& self, const NavAgent& other) {
  if (other.AvoidancePriority() < self.AvoidancePriority()) return 1.f;
  return other.AvoidancePriority() == self.AvoidancePriority() ? 0.5f : 0.f;
}

bool GivesWayTo(const NavAgent& self, const NavAgent& other) { return PushShare(self, other) > 0.f; }

// Whether `other` comes within `reach` of `self` within `horizon` seconds, were `self` to move at `aim`.
bool MayMeet(const NavAgentBody& self, const Vec3& aim, const NavAgentBody& other, float reach, float horizon) {
  const glm::vec2 offset(other.position.x - self.position.x, other.position.z - self.position.z);
  const glm::vec2 closing(aim.x - other.velocity.x, aim.z - other.velocity.z);
  const float apart = glm::dot(offset, offset) - reach * reach;
  if (apart <= 0.f) return true;
  const float towards = glm::dot(offset, closing);
  const float speedSq = glm::dot(closing, closing);
  if (towards <= 0.f || speedSq < 1e-8f) return false;
  const float disc = towards * towards - speedSq * apart;
  return disc >= 0.f && (towards - std::sqrt(disc)) / speedSq <= horizon;
}

// Towards the next corner, bending early towards the one after it.
Vec3 SteerDirection(const NavAgentBody& b) {
  const Vec3 p0 = ToVec3(&b.steer[0]);
  const Vec3 p1 = ToVec3(&b.steer[std::min(1, b.steerCount - 1) * 3]);
  Vec3 d0 = p0 - b.position;
  Vec3 d1 = p1 - b.position;
  d0.y = 0.f;
  d1.y = 0.f;
  const float len0 = glm::length(d0);
  const float len1 = glm::length(d1);
  if (len1 > 0.001f) d1 /= len1;
  Vec3 dir = d0 - d1 * len0 * 0.5f;
  const float len = glm::length(dir);
  return len > 1e-6f ? dir / len : Vec3(0.f);
}

// Length of the path ahead when its end is among the steering corners; negative when it lies further.
float DistanceToEnd(const NavAgentBody& b) {
  if (b.steerCount == 0) return 0.f;
  if (!(b.steerFlags[b.steerCount - 1] & DT_STRAIGHTPATH_END)) return -1.f;
  float length = 0.f;
  Vec3 from = b.position;
  for (int i = 0; i < b.steerCount; ++i) {
    const Vec3 corner = ToVec3(&b.steer[i * 3]);
    length += glm::distance(from, corner);
    from = corner;
  }
  return length;
}

}  // namespace

void Navigation::Impl::GatherNeighbours() {
  const int count = static_cast<int>(walking.size());
  if (gridCapacity == 0 || count * 4 > gridCapacity) gridCapacity = std::max(256, count * 8);
  grid.Clear(gridCapacity);
  for (int i = 0; i < count; ++i) {
    const Vec3& p = walking[i]->body_->position;
    const float r = walking[i]->Radius();
    grid.Add(static_cast<std::uint16_t>(i), p.x - r, p.z - r, p.x + r, p.z + r);
  }

  constexpr int kMaxCandidates = 32;
  std::array<std::uint16_t, kMaxCandidates> ids;
  for (int i = 0; i < count; ++i) {
    NavAgentBody& b = *walking[i]->body_;
    const float range = Range(*walking[i]);
    const int found =
        grid.Query(b.position.x - range, b.position.z - range, b.position.x + range, b.position.z + range, ids);
    std::array<float, kMaxNeighbours> distances{};
    b.neighbourCount = 0;
    for (int k = 0; k < found; ++k) {
      const int j = ids[k];
      if (j == i) continue;
      const Vec3 diff = b.position - walking[j]->body_->position;
      if (std::abs(diff.y) >= kAgentHeight) continue;
      const float d = diff.x * diff.x + diff.z * diff.z;
      if (d > range * range) continue;
      // Keep the nearest few, sorted by distance.
      int slot = b.neighbourCount;
      while (slot > 0 && distances[slot - 1] > d) --slot;
      if (slot >= kMaxNeighbours) continue;
      const int last = std::min(b.neighbourCount, kMaxNeighbours - 1);
      for (int s = last; s > slot; --s) {
        distances[s] = distances[s - 1];
        b.neighbours[s] = b.neighbours[s - 1];
      }
      distances[slot] = d;
      b.neighbours[slot] = j;
      b.neighbourCount = std::min(b.neighbourCount + 1, kMaxNeighbours);
    }
  }
}

void Navigation::Impl::FindSteerCorners(float dt) {
  for (NavAgent* agent : walking) {
    NavAgentBody& b = *agent->body_;
    b.steerCount = 0;
    b.desiredVelocity = Vec3(0.f);
    b.desiredSpeed = 0.f;
    if (!b.hasPath || agent->IsStopped()) continue;
    b.steerCount =
        b.corridor.findCorners(b.steer.data(), b.steerFlags.data(), b.steerPolys.data(), kSteerCorners, query, &filter);
    if (b.steerCount > 0) {
      const float* next = &b.steer[std::min(1, b.steerCount - 1) * 3];
      b.corridor.optimizePathVisibility(next, agent->Radius() * kShortcutPerRadius, query, &filter);
    }
    const float toEnd = DistanceToEnd(b);
    if (toEnd >= 0.f && toEnd <= agent->StoppingDistance() + kArriveSlack) {
      DropPath(*agent);
      b.velocity = Vec3(0.f);  // at rest at the end
      continue;
    }
    // Brake so as to halt at the stopping distance, at the agent's own deceleration.
    float speed = agent->Speed();
    if (toEnd >= 0.f) {
      const float left = std::max(0.f, toEnd - agent->StoppingDistance());
      speed = std::min({speed, std::sqrt(2.f * agent->Acceleration() * left), left / dt});
    }
    b.desiredSpeed = speed;
    b.desiredVelocity = SteerDirection(b) * speed;
  }
}

void Navigation::Impl::PlanVelocities() {
  for (NavAgent* agent : walking) {
    NavAgentBody& b = *agent->body_;
    b.plannedVelocity = b.desiredVelocity;
    if (agent->IsStopped()) continue;
    // Only agents it may meet soon count; an idle agent just steps out of the way of those that come at it.
    const bool idle = b.desiredSpeed <= 0.f;
    avoidance->reset();
    for (int n = 0; n < b.neighbourCount; ++n) {
      const NavAgent& other = *walking[b.neighbours[n]];
      const NavAgentBody& o = *other.body_;
      const float reach = kMeetMargin * (agent->Radius() + other.Radius());
      if (!GivesWayTo(*agent, other) || !MayMeet(b, b.desiredVelocity, o, reach, avoidanceParams.horizTime)) continue;
      avoidance->addCircle(Ptr(o.position), other.Radius(), Ptr(o.velocity), Ptr(o.desiredVelocity));
    }
    // Nobody to give way to: the path already keeps clear of walls.
    if (avoidance->getObstacleCircleCount() == 0) continue;
    const float range = Range(*agent);
    if (dtVdist2DSqr(Ptr(b.position), b.boundary.getCenter()) > dtSqr(range * 0.25f) ||
        !b.boundary.isValid(query, &filter))
      b.boundary.update(b.corridor.getFirstPoly(), Ptr(b.position), range, query, &filter);
    for (int s = 0; s < b.boundary.getSegmentCount(); ++s) {
      const float* seg = b.boundary.getSegment(s);
      if (dtTriArea2D(Ptr(b.position), seg, seg + 3) < 0.f) continue;
      avoidance->addSegment(seg, seg + 3);
    }
    // The sampling pattern is laid out along the desired velocity, so an idle agent gets a token one.
    const Vec3 aim = idle ? Vec3(0.f, 0.f, 1e-3f) : b.desiredVelocity;
    avoidance->sampleVelocityAdaptive(Ptr(b.position), agent->Radius(), idle ? agent->Speed() : b.desiredSpeed,
                                      Ptr(b.velocity), Ptr(aim), Ptr(b.plannedVelocity), &avoidanceParams);
  }
}

void Navigation::Impl::Integrate(float dt) {
  for (NavAgent* agent : walking) {
    NavAgentBody& b = *agent->body_;
    if (agent->IsStopped()) {
      b.velocity = Vec3(0.f);
      continue;
    }
    Vec3 change = b.plannedVelocity - b.velocity;
    const float most = agent->Acceleration() * dt;
    const float len = glm::length(change);
    if (len > most) change *= most / len;
    b.velocity += change;
    if (glm::length(b.velocity) > 1e-4f)
      b.position += b.velocity * dt;
    else
      b.velocity = Vec3(0.f);
  }
}

void Navigation::Impl::SeparateOverlaps() {
  const int count = static_cast<int>(walking.size());
  for (int pass = 0; pass < kResolvePasses; ++pass) {
    for (int i = 0; i < count; ++i) {
      const NavAgent& self = *walking[i];
      NavAgentBody& b = *self.body_;
      b.push = Vec3(0.f);
      float weight = 0.f;
      for (int n = 0; n < b.neighbourCount; ++n) {
        const int j = b.neighbours[n];
        const NavAgent& other = *walking[j];
        const float share = PushShare(self, other);
        if (share == 0.f) continue;
        Vec3 diff = b.position - other.body_->position;
        diff.y = 0.f;
        const float reach = self.Radius() + other.Radius();
        const float distSq = diff.x * diff.x + diff.z * diff.z;
        if (distSq > reach * reach) continue;
        const float dist = std::sqrt(distSq);
        if (dist < 1e-4f) {
          // On top of each other: part sideways to the walk, in opposite directions by list order.
          Vec3 side(b.desiredVelocity.z, 0.f, -b.desiredVelocity.x);
          const float len = glm::length(side);
          side = len > 1e-6f ? side / len : kRight;
          b.push += (i < j ? side : -side) * (reach * share * kResolveFactor);
        } else {
          b.push += diff * ((reach - dist) / dist * share * kResolveFactor);
        }
        weight += 1.f;
      }
      if (weight > 0.f) b.push /= weight;
    }
    for (NavAgent* agent : walking) agent->body_->position += agent->body_->push;
  }
}

void Navigation::Impl::MoveOnMesh(float dt) {
  for (NavAgent* agent : walking) {
    NavAgentBody& b = *agent->body_;
    b.corridor.movePosition(Ptr(b.position), query, &filter);
    b.position = ToVec3(b.corridor.getPos());
    if (!b.hasPath) b.corridor.reset(b.corridor.getFirstPoly(), Ptr(b.position));
    b.cornersFresh = false;
    Transform& t = agent->GetTransform();
    t.SetPosition(b.position);
    b.written = t.Position();
    const Vec3 flat(b.velocity.x, 0.f, b.velocity.z);
    if (agent->UpdateRotation() && glm::length(flat) > kTurnMinSpeed)
      t.SetRotation(RotateTowards(t.Rotation(), LookRotation(flat), agent->AngularSpeed() * dt));
  }
}

}  // namespace engine
