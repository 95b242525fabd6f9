/*
 * Turns the colliders and blockers under a root object into the plain boxes and triangle lists
 * that the navigation build reads. Colliders are filtered first, then placed in world space, then
 * written as a box or a mesh according to their concrete type. The layer of the owning object
 * alone decides the walkable mark.
 */
#include "engine/navigation/NavSceneInput.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavBlocker.h"
#include "engine/physics/Colliders.h"

namespace engine {

NavBuildInput GatherNavInput(const SceneObject& root, LayerMask floors) {
  NavBuildInput input;
  for (const Collider* c : root.GetComponentsInChildren<Collider>()) {
    if (!c->IsEnabled() || c->IsTrigger() || c->IsQueryOnly() || c->AttachedBody()) continue;
    const Transform& t = c->Owner().GetTransform();
    const bool floor = floors.Contains(c->Owner().Layer());
    // Placed as the physics places it: the object's position and rotation, scaled by its world scale.
    const Vec3 scale = t.LossyScale();
    const Quat rotation = t.Rotation();
    const Vec3 centre = t.Position() + rotation * (c->Center() * scale);
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
      input.boxes.push_back({centre, rotation, glm::abs(box->Size() * scale), floor});
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
      const Vec3 s = glm::abs(scale);
      // The largest axis scale wins: radius 0.5 under scale (1, 2, 1) gives a cube with sides of
      // 2.
      const float diameter = 2.f * std::abs(sphere->Radius()) * std::max({s.x, s.y, s.z});
      input.boxes.push_back({centre, rotation, Vec3(diameter), floor});
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) {
      const float radius = std::abs(capsule->Radius()) * std::max(std::abs(scale.x), std::abs(scale.z));
      // Never shorter than its two caps: radius 0.5 and height 1 under scale (2, 1, 1) give radius
      // 1 and height 2.
      const float height = std::max(std::abs(capsule->Height() * scale.y), 2.f * radius);
      input.boxes.push_back({centre, rotation, Vec3(2.f * radius, height, 2.f * radius), floor});
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
      // Vertices are scaled before they are rotated and moved. The scale keeps its sign, unlike
      // the box sizes above.
      const Mat4 toWorld = glm::scale(Compose(centre, rotation, Vec3(1.f)), scale);
      input.meshes.push_back({mesh->Vertices(), mesh->Triangles(), toWorld, floor});
    }
  }
  for (const NavBlocker* blocker : root.GetComponentsInChildren<NavBlocker>())
    input.blockers.push_back(blocker->WorldBox());
  return input;
}

}  // namespace engine
