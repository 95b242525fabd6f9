#pragma once
// A guard's vision cone: a flat fan on the local X-Z plane of its object, apex at the origin, opening along local
// forward, with the straight chord at depth `length` as its far edge. While its renderer is enabled it is rebuilt
// every frame from ray casts, so it ends at the first solid obstacle on each ray (trigger volumes and the bodies of
// dead prisoners on the enemy layers let the rays through), and a living lead that no trap holds, met first by one
// of those rays, is reported to its guard: what the player sees is what the guard sees.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Physics.h"

namespace Client::Scripts {
class BasePlayer;
class BaseSecurity;
}  // namespace Client::Scripts

class ViewportGenerator : public engine::Component {
  ENGINE_COMPONENT(ViewportGenerator)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  // Takes the mesh filter of its object; the renderer keeps the look content gave it.
  void OnFirstFrame() override;
  // Rebuilds the cone while the renderer is enabled.
  void OnFrame() override;

  // Rebuilds the mesh: n = angle × raysNumberPerAngle, rounded half to even, triangles of three vertices each
  // (apex, left point, right point: clockwise seen from above), from n + 1 rays, each shared by the triangles on
  // its two sides. n <= 0 gives an empty mesh and casts nothing.
  void Generate();
  // Casts one ray from the apex along `rayDirection` (world, any length) as far as the chord at depth `length`
  // along `forwardDirection` (the cone's unit world forward), through dead bodies; the first other hit goes to
  // CheckForEnemy. Returns the depth along the forward axis at which the cone ends on this ray: `length` when
  // nothing is met.
  float GetDistance(const engine::Vec3& forwardDirection, const engine::Vec3& rayDirection);
  // Focuses the world's ray casts on the fan between the two edge directions (world, any length): its rays then
  // walk only the colliders near it. False when there are none, so that no ray can meet anything.
  bool FocusRays(const engine::Vec3& forward, const engine::Vec3& leftEdge, const engine::Vec3& rightEdge);
  // Whether a hit is on a dead prisoner's body on an enemy layer (on the collider's object or its nearest ancestor
  // with one), which a ray passes.
  bool IsDeadBody(const engine::RayHit& hit) const;
  // A hit on a visible prisoner switches to the detected look and publishes BaseSecurity::OnEnemyDetected.
  void CheckForEnemy(const engine::RayHit& hit);
  // The prisoner behind a hit on an enemy layer (on the collider's object or its nearest ancestor with one) when
  // he is a living lead that no trap holds; otherwise none.
  Client::Scripts::BasePlayer* GetCastingPlayer(const engine::RayHit& hit) const;
  // Switches between the normal and the detected look; the renderer is touched only on a change.
  void SetMaterial(bool detected);

 private:
  engine::Ref<Client::Scripts::BaseSecurity> _security;
  engine::Ref<engine::MeshRenderer> vpMesh;
  engine::Asset<engine::Material> _material;
  engine::Asset<engine::Material> _detectedMaterial;
  engine::LayerMask _targetLayers;  // what stops a ray
  engine::LayerMask _enemyLayers;   // whose hits are looked at for a prisoner
  float angle = 10.f;               // full opening, degrees, above 0 and below 180
  float length = 2.f;
  int raysNumberPerAngle = 3;       // triangles per degree
  // Built anew every frame in the same storage, left to right over the n + 1 rays: each ray's local direction
  // (forward component 1) and the depth at which the cone ends on it; then the fan's vertices and indices, which
  // the filter's mesh takes into storage of its own.
  std::vector<engine::Vec3> directions;
  std::vector<float> depths;
  std::vector<engine::Vec3> vertices;
  std::vector<std::uint32_t> triangles;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Physics* physics = nullptr;
  bool detectedMat = false;
};
