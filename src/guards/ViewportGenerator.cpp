#include "src/guards/ViewportGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "src/characters/BasePlayer.h"
#include "src/guards/BaseSecurity.h"

ENGINE_REGISTER_COMPONENT(ViewportGenerator);

using Client::Scripts::BasePlayer;
using Client::Scripts::BaseSecurity;

namespace {

constexpr float kDegreesToRadians = 0.0174532924f;
// A limp body is a handful of limbs, each a collider of its own.
constexpr int kMaxBodiesPassed = 8;
constexpr float kPastBody = 1e-3f;  // metres past a body's surface where its ray goes on

// The local direction at fraction `t` across the fan, from the left edge (0) to the right edge (1); its forward
// component is 1, so scaling it by a depth along forward lands on the point at that depth.
engine::Vec3 FanDirection(float halfWidth, float t) {
  return {halfWidth * (2.f * std::clamp(t, 0.f, 1.f) - 1.f), 0.f, 1.f};
}

}  // namespace

void ViewportGenerator::Fields(engine::FieldVisitor& v) {
  v("_security", _security);
  v("vpMesh", vpMesh);
  v("_material", _material);
  v("_detectedMaterial", _detectedMaterial);
  v("_targetLayers", _targetLayers);
  v("_enemyLayers", _enemyLayers);
  v("angle", angle, {-179, 179});
  v("length", length, {0, 100});
  v("raysNumberPerAngle", raysNumberPerAngle, {0, 5});
}

void ViewportGenerator::OnCreated() { physics = &GetWorld().Get<engine::Physics>(); }

void ViewportGenerator::OnFirstFrame() {
  meshFilter = Owner().GetComponent<engine::MeshFilter>();
  SetMaterial(false);
}

void ViewportGenerator::OnFrame() {
  if (vpMesh && vpMesh->IsEnabled()) Generate();
}

void ViewportGenerator::Generate() {
  depths.clear();
  directions.clear();
  const float halfWidth = std::tan(angle * kDegreesToRadians * 0.5f);
  // The default rounding mode sends exact halves to the even neighbour.
  const float n = std::nearbyint(angle * static_cast<float>(raysNumberPerAngle));
  const auto count = n > 0.f ? static_cast<std::uint32_t>(n) : 0u;
  if (count > 0) {
    const engine::Transform& transform = GetTransform();
    const glm::mat3 toWorld(transform.LocalToWorld());
    const engine::Vec3 forward = transform.Forward();
    for (std::uint32_t k = 0; k <= count; ++k) directions.push_back(FanDirection(halfWidth, static_cast<float>(k) / n));
    // With nothing near the fan no ray meets anything, and no sighting can change the world before the next ray.
    if (FocusRays(forward, toWorld * directions.front(), toWorld * directions.back()))
      for (const engine::Vec3& d : directions) depths.push_back(GetDistance(forward, toWorld * d));
    else
      depths.assign(directions.size(), length);
  }
  vertices.clear();
  for (std::uint32_t k = 0; k < count; ++k) {
    vertices.emplace_back(0.f);
    vertices.push_back(directions[k] * depths[k]);
    vertices.push_back(directions[k + 1] * depths[k + 1]);
  }
  // Only the depths change from frame to frame: the indices, and the upward normals of a flat fan, stay while the
  // triangle count does.
  if (triangles.size() != vertices.size()) {
    triangles.resize(vertices.size());
    std::iota(triangles.begin(), triangles.end(), 0u);
  }
  if (!meshFilter) return;
  engine::Mesh& mesh = meshFilter->EditMesh();
  mesh.vertices = vertices;
  if (mesh.triangles.size() != triangles.size()) mesh.triangles = triangles;
  if (mesh.normals.size() != vertices.size()) mesh.normals.assign(vertices.size(), engine::kUp);
}

// Every ray ends on the chord between the ends of the two edge rays, so the box around the apex and those two
// ends holds the whole fan.
bool ViewportGenerator::FocusRays(const engine::Vec3& forward, const engine::Vec3& leftEdge,
                                  const engine::Vec3& rightEdge) {
  constexpr float kPad = 0.05f;  // metres of room for the rounding of the rays' ends
  const engine::Vec3 apex = GetTransform().Position();
  const auto end = [&](const engine::Vec3& d) { return apex + d * (length / std::abs(glm::dot(d, forward))); };
  const engine::Vec3 left = end(leftEdge), right = end(rightEdge);
  return physics->FocusQueries(glm::min(apex, glm::min(left, right)) - kPad,
                               glm::max(apex, glm::max(left, right)) + kPad);
}

float ViewportGenerator::GetDistance(const engine::Vec3& forwardDirection, const engine::Vec3& rayDirection) {
  const engine::Vec3 direction = glm::normalize(rayDirection);
  const float depthPerUnit = std::abs(glm::dot(direction, forwardDirection));
  // As far as the chord, not just `length`: towards the edges the chord lies beyond `length`, and an obstacle
  // there must cut the cone the player sees.
  const float reach = length / depthPerUnit;
  const engine::QueryFilter filter{_targetLayers, engine::TriggerHits::Ignore};
  engine::Vec3 origin = GetTransform().Position();
  float travelled = 0.f;
  for (int bodies = 0;; ++bodies) {
    const std::optional<engine::RayHit> hit = physics->RayCast(origin, direction, reach - travelled, filter);
    if (!hit) return length;
    // A dead prisoner's body, caught or limp, does not cut the cone short: the ray goes on from just inside it,
    // where the collider it hit no longer counts. Bodies a ray may pass are bounded, as a ray's cost must be.
    if (bodies < kMaxBodiesPassed && IsDeadBody(*hit)) {
      travelled += hit->distance + kPastBody;
      origin = hit->point + direction * kPastBody;
      continue;
    }
    CheckForEnemy(*hit);
    return std::min(length, (travelled + hit->distance) * depthPerUnit);
  }
}

bool ViewportGenerator::IsDeadBody(const engine::RayHit& hit) const {
  if (!hit.object || !_enemyLayers.Contains(hit.object->Layer())) return false;
  const BasePlayer* prisoner = hit.object->GetComponentInParent<BasePlayer>();
  return prisoner && prisoner->IsDead;
}

void ViewportGenerator::CheckForEnemy(const engine::RayHit& hit) {
  BasePlayer* prisoner = GetCastingPlayer(hit);
  if (!prisoner) return;
  SetMaterial(true);
  BaseSecurity::OnEnemyDetected.Pub(_security.Get(), prisoner);
}

BasePlayer* ViewportGenerator::GetCastingPlayer(const engine::RayHit& hit) const {
  if (!hit.object || !_enemyLayers.Contains(hit.object->Layer())) return nullptr;
  BasePlayer* prisoner = hit.object->GetComponentInParent<BasePlayer>();
  return prisoner && prisoner->CanCopRunToMe() ? prisoner : nullptr;
}

void ViewportGenerator::SetMaterial(bool detected) {
  if (detected == detectedMat || !vpMesh) return;
  vpMesh->SetMaterials({detected ? _detectedMaterial : _material});
  detectedMat = detected;
}
