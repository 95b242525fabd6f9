#include "src/characters/BaseHuman.h"

#include <cmath>
#include <optional>

#include "engine/camera/Cameras.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/Walking.h"
#include "src/game/GameManager.h"

namespace Client::Scripts {

namespace {
constexpr float kMeshSearchDistance = 3.f;
constexpr std::size_t kLeadMaxCorners = 5;
constexpr float kMovingSpeed = 0.1f;
using Walking::kMinDirection;
// Below this (squared pixels per unit) the floor is seen edge-on and no direction on it can be told.
constexpr float kMinFloorScale = 1e-8f;

// The horizontal unit direction in which a point walking on the floor at `at` moves along `screen` (pixels, Y up)
// as seen through `camera`: the inverse of the projection's rate of change there, so a drag's angle on screen is
// the walk's angle on screen wherever the walker stands and however the camera is tilted. None behind the camera
// or where the floor is seen edge-on.
std::optional<engine::Vec3> FloorDirection(const engine::MainCamera& camera, const engine::Vec3& at,
                                           engine::Vec2 screen) {
  const engine::Mat4 toClip = camera.ProjectionMatrix() * camera.ViewMatrix();
  const engine::Vec4 clip = toClip * engine::Vec4(at, 1.f);
  if (clip.w <= 0.f) return std::nullopt;
  // Pixels moved per unit of world X and of world Z at `at`.
  const engine::Vec2 pixels = camera.ScreenSize() * 0.5f / (clip.w * clip.w);
  const engine::Vec2 alongX = (engine::Vec2(toClip[0]) * clip.w - engine::Vec2(clip) * toClip[0].w) * pixels;
  const engine::Vec2 alongZ = (engine::Vec2(toClip[2]) * clip.w - engine::Vec2(clip) * toClip[2].w) * pixels;
  const float det = alongX.x * alongZ.y - alongZ.x * alongX.y;
  if (std::abs(det) <= kMinFloorScale) return std::nullopt;
  const engine::Vec3 floor((alongZ.y * screen.x - alongZ.x * screen.y) / det, 0.f,
                           (alongX.x * screen.y - alongX.y * screen.x) / det);
  const float length = glm::length(floor);
  if (length <= kMinDirection) return std::nullopt;
  return floor / length;
}
}  // namespace

void BaseHuman::Fields(engine::FieldVisitor& v) {
  v("_navAgent", _navAgent);
  v("_animator", _animator);
  v("_speedModifier", _speedModifier, {0, 100});
  v("IsDead", IsDead);
  v("IsLead", IsLead);
  v("IsFree", IsFree);
  v("IsOnTrap", IsOnTrap);
  v("_pathEndThreshold", _pathEndThreshold, {0, 100});
  v("IsCatched", IsCatched);
}

void BaseHuman::OnEnabled() { _cameraMain = GetWorld().Get<engine::Cameras>().Main(); }

// The height is pinned before the early return, so it also holds for the dead and the caught.
void BaseHuman::OnFrame() {
  if (_animator) {
    engine::Transform& model = _animator->GetTransform();
    const engine::Vec3 p = model.LocalPosition();
    model.SetLocalPosition({p.x, 0.f, p.z});
  }
  if (IsDead || IsCatched || !_navAgent) return;
  RotateTowardsPos(_navAgent->SteeringTarget());
  if (_animator) _animator->SetNumber(Speed, glm::length(_navAgent->Velocity()));
}

bool BaseHuman::Move(const engine::Vec3& offset) {
  if (IsDead || !_navAgent || !_cameraMain) return false;
  const engine::Vec2 screen(offset.x, offset.z);
  const engine::Vec3 at = GetTransform().Position();
  const std::optional<engine::Vec3> direction = FloorDirection(*_cameraMain, at, screen);
  if (!direction) return false;
  const engine::Vec3 target = at + *direction * (_speedModifier * glm::length(screen));
  if (_navAgent->IsOnMesh() && _navAgent->IsStopped()) _navAgent->SetStopped(false);
  const std::optional<engine::Vec3> point =
      GetWorld().Get<engine::Navigation>().NearestPoint(target, kMeshSearchDistance);
  if (!point) return false;
  SetDestination(*point);
  if (IsLead && _navAgent->Corners().size() > kLeadMaxCorners) {
    StopMovement();
    return false;
  }
  // The velocity is that of the frames before: a lead at rest answers false until he gets going.
  if (glm::length(_navAgent->Velocity()) <= kMovingSpeed) return false;
  if (IsLead) BaseFollower::OnLeadMoved.Pub(*point);
  return true;
}

void BaseHuman::SetDestination(const engine::Vec3& position) {
  Walking::WalkTo(_navAgent.Get(), position);
}

void BaseHuman::StopMovement() {
  // Once the game is over a late stop must not halt the run to the escape vehicle.
  if (!_navAgent || !_navAgent->IsOnMesh() || Managers::GameManager::IsGameOver) return;
  _navAgent->SetStopped(true);
}

bool BaseHuman::AtEndOfPath() const {
  return _navAgent && _navAgent->HasPath() && _navAgent->IsOnMesh() &&
         _navAgent->RemainingDistance() <= _navAgent->StoppingDistance() + _pathEndThreshold;
}

void BaseHuman::RotateTowardsPos(engine::Vec3 position) {
  if (!IsFree || !_navAgent || !_animator) return;
  const BasePlayer* lead = BaseFollower::Lead.Value().Get();
  if (lead && lead != this && !_navAgent->HasPath()) position = lead->GetTransform().Position();
  _navAgent->SetUpdateRotation(false);
  const engine::Vec3 toward = position - GetTransform().Position();
  if (glm::length(toward) <= kMinDirection) return;
  engine::Quat look = engine::LookRotation(glm::normalize(toward), engine::kUp);
  look.x = 0.f;
  look.z = 0.f;
  engine::Transform& model = _animator->GetTransform();
  model.SetRotation(Walking::TurnTowards(model.Rotation(), glm::normalize(look), GetWorld().GetTime().deltaTime));
}

void BaseHuman::Death() {
  IsDead = true;
  if (_navAgent) _navAgent->SetEnabled(false);
  if (_animator) _animator->SetEnabled(false);
}

}  // namespace Client::Scripts
