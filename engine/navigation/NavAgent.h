#pragma once
// A navigation agent: walks its object over the navigation mesh to a destination, avoiding other agents.
// The world moves it at Stage::Agents, after the every-frame hooks.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Navigation;
struct NavAgentBody;

class NavAgent : public Component {
  ENGINE_COMPONENT(NavAgent)

 public:
  NavAgent();
  ~NavAgent() override;

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;   // joins the mesh at the object's position (stays off it when nothing is near)
  void OnDisabled() override;  // leaves the mesh and drops the path

  // Enabled and standing on added navigation data.
  bool IsOnMesh() const;

  // Plans a path to the mesh point nearest `destination` (searched within 2 units); the path and its corners
  // exist when this returns. An unreachable point gives the path to the nearest reachable place (planned again
  // when a blocker opens ground, until a new destination or DropPath calls that off). Returns false,
  // leaving the path as it was, when off the mesh or when no mesh point is near `destination`.
  // The stop flag is left as it is.
  bool SetDestination(const Vec3& destination);
  // Drops the path; the agent brakes to a halt.
  void DropPath();
  // A path is kept until the agent comes to its end (within the stopping distance), a new one replaces it,
  // or it is dropped.
  bool HasPath() const;
  // Where the path ends; the agent's position when it has none.
  Vec3 Destination() const;
  // The path as a line: the agent's position, each turn, then the end. Empty without a path.
  const std::vector<Vec3>& Corners() const;
  // The corner the agent heads for next; its own position without a path.
  Vec3 SteeringTarget() const;
  // Length of the path still ahead; 0 without a path.
  float RemainingDistance() const;

  // A stopped agent keeps its path and stands where it is (velocity 0) until the flag is cleared.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  // World units per second, as moved in the last step (zero once stopped).
  Vec3 Velocity() const;

  // Moves the agent to the mesh point nearest `position` (within 1 unit) and drops its path; false, with the
  // agent unmoved, when it is not enabled or nothing is near.
  bool PlaceAt(const Vec3& position);

  float Speed() const { return speed_; }  // top speed, units per second
  void SetSpeed(float speed) { speed_ = speed; }
  float AngularSpeed() const { return angularSpeed_; }  // turn rate when it turns itself, degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float Acceleration() const { return acceleration_; }  // units per second squared, also when braking
  void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
  float StoppingDistance() const { return stoppingDistance_; }  // it halts this far before the end of its path
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // 0 is the most important, 99 the least. An agent gives way to agents of lower numbers: it steers around
  // them and takes the whole push when they meet, while they ignore it; equals share both.
  int AvoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int priority);
  // Whether the agent turns its object towards where it walks.
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

 private:
  friend class Navigation;
  float speed_ = 3.5f;
  float angularSpeed_ = 120.f;
  float acceleration_ = 8.f;
  float stoppingDistance_ = 0.f;
  float radius_ = 0.4f;
  int avoidancePriority_ = 50;
  bool updateRotation_ = true;
  bool stopped_ = false;
  Navigation* navigation_ = nullptr;  // set while enabled
  std::unique_ptr<NavAgentBody> body_;
};

}  // namespace engine
