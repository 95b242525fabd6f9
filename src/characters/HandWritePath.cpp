#include "src/characters/HandWritePath.h"

#include <cmath>

#include "engine/camera/Cameras.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(HandWritePath);

using Managers::GameManager;

namespace {
constexpr engine::Vec3 kNone{0.f};
constexpr float kStartReach = 2.f;       // a drawing begins this close to the lead
constexpr float kPointSpacing = 1.f;     // a new point lies farther than this from the last one
constexpr float kBelowPlane = 0.5f;      // the floor is looked for down to this far under the plane
constexpr float kNavMeshReach = 0.2f;    // the floor point must lie this close to the navigation mesh
constexpr float kArrival = 0.75f;        // the lead sets out to the next point once this close
constexpr float kParallel = 1e-6f;       // a finger ray this flat never meets the plane

engine::NavAgent* LeadAgent() {
  BasePlayer* lead = Level::Player();
  return lead ? lead->NavAgent() : nullptr;
}
}  // namespace

void HandWritePath::OnCreated() {
  Camera();
  Managers::LevelManager::OnLevelLoaded.Sub(this, &HandWritePath::OnLevelLoaded);
  GameManager::OnPlayerDead.Sub(this, &HandWritePath::OnPlayerDeath);
  BasePlayer::OnRespawned.Sub(this, &HandWritePath::OnRespawned);
}

void HandWritePath::OnFrame() {
  // Once the level is over a drawing would lead the lead away from the escape.
  if (!_isEnabled || !_canWrite || _isMoving || GameManager::IsGameOver) return;
  if (!GameManager::IsGameStarted.Value() || !GameManager::CanMovePlayer.Value()) return;
  const engine::Pointer& pointer = GetWorld().Get<engine::Pointer>();
  if (pointer.Pressed()) {
    Clear();
    OnMouseButtonDown();
  }
  if (pointer.Held()) OnMouseButtonHold();
  if (pointer.Released()) OnMouseButtonUp();
}

void HandWritePath::OnLevelLoaded() {
  _isEnabled = Level::IsHandWriteMoving();
  _canWrite = true;
  _isWriting = false;
  Clear();
}

void HandWritePath::OnPlayerDeath(BasePlayer*, BaseTrap*) {
  _isWriting = false;
  _canWrite = false;
  Clear();
}

void HandWritePath::OnRespawned() { _canWrite = true; }

void HandWritePath::OnMouseButtonDown() {
  // A stroke left on screen while movement was forbidden ends here, or a press far from the lead would go on
  // drawing it.
  _isWriting = false;
  const engine::Vec3 p = GetNavMeshPoint();
  BasePlayer* lead = Level::Player();
  if (p == kNone || !lead) return;
  const engine::Vec3 leadPosition = lead->GetTransform().Position();
  if (glm::distance(p, leadPosition) >= kStartReach) return;
  _lastPoint = leadPosition;
  _points.push_back(p);
  SetPathPoint(p);
  _isWriting = true;
}

void HandWritePath::OnMouseButtonHold() {
  if (!_isWriting) return;
  const engine::Vec3 p = GetNavMeshPoint();
  if (p == kNone) {
    Clear();
    _isWriting = false;
    return;
  }
  if (glm::distance(_lastPoint, p) <= kPointSpacing) return;
  _points.push_back(p);
  SetPathPoint(p);
  _lastPoint = p;
  if (IsLimit()) OnMouseButtonUp();
}

void HandWritePath::OnMouseButtonUp() {
  if (_points.empty() || !_isWriting) return;
  if (const engine::Vec3 p = GetNavMeshPoint(); p != kNone) {
    const engine::Vec3 last = _points.back();
    DestroyExistingPathPoint(last);
    _pathPoints.erase(last);
    _points.push_back(p);
    _lastPoint = p;
    // A finger lifted on an earlier point of the stroke: that point's marker would otherwise stay for good.
    DestroyExistingPathPoint(p);
    _pathPoints[p] = Mark(_finishPoint, p, engine::Quat(1.f, 0.f, 0.f, 0.f));
  }
  _isWriting = false;
  StartWalk(_points);
}

void HandWritePath::Clear() {
  for (auto& [point, marker] : _pathPoints)
    if (marker) GetWorld().Destroy(*marker);
  _points.clear();
  _pathPoints.clear();
  _lastPoint = kNone;
  if (engine::NavAgent* agent = LeadAgent()) {
    agent->DropPath();
    if (agent->IsOnMesh()) agent->SetStopped(true);
  }
  StopRoutine(_pathCoroutine);
  _isMoving = false;
}

void HandWritePath::SetPathPoint(const engine::Vec3& p) {
  if (_pathPoints.contains(p)) return;
  _pathPoints[p] = Mark(_pathPoint, p, engine::LookRotation(p - _lastPoint, engine::kUp));
}

engine::SceneObject* HandWritePath::Mark(const engine::Asset<engine::Template>& marker, const engine::Vec3& p,
                                         const engine::Quat& rotation) {
  return marker ? &engine::Instantiate(GetWorld(), *marker.Get(), p, rotation) : nullptr;
}

void HandWritePath::DestroyExistingPathPoint(const engine::Vec3& p) {
  const auto it = _pathPoints.find(p);
  if (it != _pathPoints.end() && it->second) GetWorld().Destroy(*it->second);
}

void HandWritePath::StartWalk(const std::vector<engine::Vec3>& points) {
  StopRoutine(_pathCoroutine);
  _isMoving = true;
  _pathCoroutine = StartRoutine(Walk(points));
}

engine::Routine HandWritePath::Walk(std::vector<engine::Vec3> points) {
  if (engine::NavAgent* agent = LeadAgent()) agent->SetStopped(false);
  bool onMesh = true;
  std::size_t i = 0;
  for (; i < points.size() && IsWalking(); ++i) {
    DestroyExistingPathPoint(points[i]);
    engine::NavAgent* agent = LeadAgent();
    if (!agent || !agent->IsOnMesh()) {
      onMesh = false;
      break;
    }
    agent->SetDestination(points[i]);
    do {
      co_await engine::NextFrame{};
      agent = LeadAgent();
    } while (IsWalking() && agent && agent->IsOnMesh() && agent->RemainingDistance() > kArrival);
    onMesh = agent && agent->IsOnMesh();
  }
  const bool complete = onMesh && i == points.size() && IsWalking();
  _isMoving = false;
  if (complete) OnPathComplete.Pub(std::move(points));
}

bool HandWritePath::IsWalking() const {
  // The finish hands the lead a run to the vehicle: the rest of the path must not take him back.
  return _isMoving && !GameManager::IsGameOver;
}

engine::Vec3 HandWritePath::GetWorldPosition() {
  const engine::MainCamera* camera = Camera();
  if (!camera) return kNone;
  const engine::Ray ray = camera->RayFromScreen(GetWorld().Get<engine::Pointer>().Position());
  const float facing = glm::dot(ray.direction, _planeNormal);
  if (std::abs(facing) < kParallel) return kNone;
  const float distance = -glm::dot(ray.origin, _planeNormal) / facing;
  return distance > 0.f ? ray.GetPoint(distance) : kNone;
}

engine::Vec3 HandWritePath::GetFloorPos(const engine::Vec3& world) {
  // Without a point on the plane there is no line to cast: a line to the origin would find the floor there.
  const engine::MainCamera* camera = Camera();
  if (world == kNone || !camera) return kNone;
  engine::QueryFilter floor;
  floor.layers = engine::Layers::Mask({"Floor"});
  const auto hit = GetWorld().Get<engine::Physics>().LineCast(camera->GetTransform().Position(),
                                                              world - kBelowPlane * engine::kUp, floor);
  return hit ? hit->point : kNone;
}

engine::Vec3 HandWritePath::GetNavMeshPoint() {
  // A finger off the floor has no point; looked up, "no point" would find the mesh around the origin.
  const engine::Vec3 floor = GetFloorPos(GetWorldPosition());
  if (floor == kNone) return kNone;
  return GetWorld().Get<engine::Navigation>().NearestPoint(floor, kNavMeshReach).value_or(kNone);
}

engine::MainCamera* HandWritePath::Camera() {
  if (!_cameraMain) _cameraMain = GetWorld().Get<engine::Cameras>().Main();
  return _cameraMain.Get();
}

}  // namespace Client::Scripts
