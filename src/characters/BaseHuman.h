#pragma once
// The walking body of a prisoner: a navigation agent that moves the character over the navigation mesh and an
// animated model (the animator's object, a child of the character) that turns towards where it walks and shows
// its walk speed. Steps are taken on screen, through the main camera.
#include "engine/animation/Animator.h"
#include "engine/camera/MainCamera.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent.h"
#include "src/core/BaseEntity.h"

namespace Client::Scripts {

class BaseHuman : public BaseEntity {
 public:
  static inline const int Attack = engine::Animator::Id("Attack");
  static inline const int Speed = engine::Animator::Id("Speed");

  // Role flags (their meaning belongs to the player); content may preset them. None is ever cleared.
  bool IsDead = false;
  bool IsLead = false;
  bool IsFree = false;
  bool IsOnTrap = false;
  // Slack added to the agent's stopping distance by AtEndOfPath.
  float _pathEndThreshold = 0.1f;
  bool IsCatched = false;

  void Fields(engine::FieldVisitor& v) override;
  // Takes the main camera the steps are measured against.
  void OnEnabled() override;
  // Pins the model's height; a living, uncaught human turns its model and feeds "Speed" to the animator.
  void OnFrame() override;

  // One step over the floor in the direction that the screen offset (x right, z up; y ignored) points to as seen
  // through the main camera from where the human stands, |offset| × _speedModifier long on the ground whatever
  // the camera's tilt. The step goes to the navigation-mesh point nearest the target within 3 units. True when it
  // was taken and the agent is already moving faster than 0.1; a lead that moves publishes
  // BaseFollower::OnLeadMoved with the point, and is stopped instead when the new path has more than 5 corners.
  // False, with nothing changed, when dead, without a camera, with the floor under him not in view (behind the
  // camera or edge-on) or with no mesh point near the target.
  bool Move(const engine::Vec3& offset);
  // Clears the stop flag and walks to `position`; nothing while the agent is off the mesh.
  void SetDestination(const engine::Vec3& position);
  void MoveTo(const engine::Vec3& position) { SetDestination(position); }
  // Holds the agent where it is, keeping its path; nothing while off the mesh or once the game is over.
  void StopMovement();
  // The agent has a path, is on the mesh, and is within its stopping distance plus _pathEndThreshold of the end.
  bool AtEndOfPath() const;
  // Turns the model towards `position` in the horizontal plane, at most 400 degrees per second of scaled time.
  // Only a free human turns; a free follower without a path faces the lead instead.
  void RotateTowardsPos(engine::Vec3 position);
  // Marks the human dead and switches off its agent and animator.
  virtual void Death();

 protected:
  engine::Ref<engine::NavAgent> _navAgent;
  engine::Ref<engine::Animator> _animator;

 private:
  float _speedModifier = 2.f;
  engine::Ref<engine::MainCamera> _cameraMain;
};

}  // namespace Client::Scripts
