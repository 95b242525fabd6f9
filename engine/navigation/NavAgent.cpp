/*
 * Ties an agent component to the world's Navigation, which does the planning and placing. Enabling
 * stores the pointer and joins the agent list; the methods that reach the mesh test that pointer
 * first. Path state and velocity live in the NavAgentBody, which survives a disable, so OnDisabled
 * resets them by hand.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/detail/NavigationImpl.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavAgent);

NavAgent::NavAgent() : body_(std::make_unique<NavAgentBody>()) {}

NavAgent::~NavAgent() {
  // The list holds raw pointers, so an agent destroyed while still enabled has to take itself out.
  if (navigation_) std::erase(navigation_->impl_->agents, this);
}

void NavAgent::Fields(FieldVisitor& v) {
  v("speed", speed_, {0, 50});
  v("angularSpeed", angularSpeed_, {0, 3600});
  v("acceleration", acceleration_, {0, 1000});
  v("stoppingDistance", stoppingDistance_, {0, 100});
  v("radius", radius_, {0, 5});
  v("avoidancePriority", avoidancePriority_, {0, 99});
  v("updateRotation", updateRotation_);
}

void NavAgent::OnEnabled() {
  navigation_ = &GetWorld().Get<Navigation>();
  navigation_->impl_->agents.push_back(this);
  navigation_->impl_->Place(*this, GetTransform().Position());
}

void NavAgent::OnDisabled() {
  if (navigation_) std::erase(navigation_->impl_->agents, this);
  navigation_ = nullptr;
  body_->onMesh = false;
  body_->hasPath = false;
  body_->fellShort = false;
  body_->cornersFresh = false;
  body_->velocity = Vec3(0.f);
}

bool NavAgent::IsOnMesh() const { return navigation_ && body_->onMesh; }

bool NavAgent::SetDestination(const Vec3& destination) {
  if (!navigation_) return false;
  navigation_->impl_->FollowObject(*this);
  return body_->onMesh && navigation_->impl_->Plan(*this, destination);
}

void NavAgent::DropPath() {
  body_->fellShort = false;
  if (navigation_) navigation_->impl_->DropPath(*this);
}

bool NavAgent::HasPath() const { return IsOnMesh() && body_->hasPath; }

Vec3 NavAgent::Destination() const {
  return HasPath() ? ToVec3(body_->corridor.getTarget()) : GetTransform().Position();
}

const std::vector<Vec3>& NavAgent::Corners() const {
  if (!navigation_) {
    body_->corners.clear();
    return body_->corners;
  }
  // Corners are brought up to date on demand, so this const call writes to the body. The returned
  // reference is to that same vector, whose contents may change with later calls.
  navigation_->impl_->RefreshCorners(*body_);
  return body_->corners;
}

Vec3 NavAgent::SteeringTarget() const {
  const std::vector<Vec3>& corners = Corners();
  // Entry 0 is the agent's own position, so the next turn is entry 1.
  return corners.size() >= 2 ? corners[1] : GetTransform().Position();
}

float NavAgent::RemainingDistance() const {
  const std::vector<Vec3>& corners = Corners();
  float length = 0.f;
  // Corners (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7; an empty list gives 0.
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

void NavAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) body_->velocity = Vec3(0.f);
}

Vec3 NavAgent::Velocity() const { return body_->velocity; }

bool NavAgent::PlaceAt(const Vec3& position) {
  // The search comes first so that a miss returns before Place is called, leaving agent and path
  // alone.
  if (!navigation_ || !navigation_->impl_->Nearest(position, kPlaceDistance, nullptr, nullptr)) return false;
  return navigation_->impl_->Place(*this, position);
}

void NavAgent::SetAvoidancePriority(int priority) { avoidancePriority_ = std::clamp(priority, 0, 99); }

}  // namespace engine
