/*
 * Replaces an object with a grid of physics boxes that fly apart and later vanish. Demolish
 * measures what the renderer draws, disables the renderer and colliders, then builds the fragments
 * cell by cell; each gets a component whose routine waits and then destroys the fragment. The
 * broken object itself is not destroyed.
 */
#include "engine/destruction/Breakable.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Breakable);

namespace {

struct Bounds {
  Vec3 min{-0.5f};
  Vec3 max{0.5f};
};

// Local bounds of what the renderer draws: a built mesh's vertices, or the unit primitive.
Bounds LocalBounds(const SceneObject& o, const MeshRenderer* renderer) {
  Bounds b;
  const MeshFilter* filter = o.GetComponent<MeshFilter>();
  if (renderer && renderer->Shape() == MeshShape::None && filter && !filter->GetMesh().vertices.empty()) {
    // Starts from a real vertex, because growing the default box would keep it in the result:
    // vertices spanning 2..3 would give -0.5..3.
    b.min = b.max = filter->GetMesh().vertices.front();
    for (const Vec3& v : filter->GetMesh().vertices) {
      b.min = glm::min(b.min, v);
      b.max = glm::max(b.max, v);
    }
  }
  return b;
}

}  // namespace

void Breakable::Demolish() {
  if (demolished_ || !IsActiveAndEnabled()) return;
  demolished_ = true;

  SceneObject& self = Owner();
  MeshRenderer* renderer = self.GetComponent<MeshRenderer>();
  const Bounds bounds = LocalBounds(self, renderer);
  if (renderer) renderer->SetEnabled(false);
  for (auto& c : self.Components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->SetEnabled(false);

  const Transform& t = self.GetTransform();
  // SetDivisions stores any number, so the clamp keeps zero out of the divisions below and caps
  // the grid at 64 fragments.
  const int n = std::clamp(divisions_, 1, kMaxDivisions);
  const Vec3 cell = (bounds.max - bounds.min) / static_cast<float>(n);
  const Vec3 centre = t.TransformPoint((bounds.min + bounds.max) * 0.5f);
  const Vec3 scale = t.LossyScale();
  const float mass = std::max(mass_, 0.f) / static_cast<float>(n * n * n);
  World& world = GetWorld();
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) {
        // Adding 0.5 gives the cell's centre: a unit cube with n = 2 has centres at -0.25 and 0.25
        // on each axis.
        const Vec3 local = bounds.min + cell * (Vec3(x, y, z) + 0.5f);
        SceneObject& piece = world.CreateObject(self.Name() + " fragment", self.Parent());
        piece.SetLayer(self.Layer());
        Transform& pt = piece.GetTransform();
        pt.SetPositionAndRotation(t.TransformPoint(local), t.Rotation());
        // The parent's scale is divided out because it applies again to the child: cell 0.5,
        // object scale 4 and parent scale 2 give a local scale of 1.
        pt.SetLocalScale(cell * scale / (self.Parent() ? self.Parent()->GetTransform().LossyScale() : Vec3(1.f)));

        auto& mesh = piece.AddComponent<MeshRenderer>();
        mesh.SetShape(MeshShape::Box);
        if (renderer) mesh.SetMaterials(renderer->Materials());
        piece.AddComponent<BoxCollider>();
        auto& body = piece.AddComponent<RigidBody>();
        body.SetMass(std::max(mass, RigidBody::kMinMass));

        const Vec3 away = pt.Position() - centre;
        // With an odd n the middle fragment sits on the centre and has no direction to normalise,
        // so it goes up.
        const Vec3 out = glm::length(away) > 1e-4f ? glm::normalize(away) : kUp;
        const Vec3 jitter(Random::Range(-0.25f, 0.25f), Random::Range(0.f, 0.25f), Random::Range(-0.25f, 0.25f));
        body.SetVelocity((out + kUp * 0.5f + jitter) * speed_);
        piece.AddComponent<BreakableFragment>().Expire(lifetime_);
      }
}

void BreakableFragment::Expire(float seconds) { StartRoutine(ExpireAfter(seconds)); }

Routine BreakableFragment::ExpireAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // The object exists until the end of the frame, so the routine can still return normally after
  // this.
  GetWorld().Destroy(Owner());
}

}  // namespace engine
