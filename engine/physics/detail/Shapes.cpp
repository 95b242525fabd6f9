/*
 * Builds a new Bullet shape, owned by the caller, from whichever alternative the collider variant
 * holds. Triangle meshes are first copied into a Bullet mesh that lives inside the resulting
 * shape, so the source arrays are not needed afterwards. A null result means there is nothing to
 * collide with.
 */
#include <type_traits>

#include "engine/physics/detail/Convert.h"

namespace engine::physics_detail {

namespace {

// Keeps a mesh alive for as long as the shape built over it (the storage base is built first, destroyed last).
struct MeshStorage {
  std::unique_ptr<btTriangleMesh> mesh;
};
class OwnedMeshShape final : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  // Bullet builds its tree over the triangles here, so the mesh must already be filled.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

std::unique_ptr<btCollisionShape> MeshOf(const TriangleMeshShape& shape) {
  auto mesh = std::make_unique<btTriangleMesh>();
  const auto at = [&shape](std::size_t i) {
    return ToBt(shape.vertices[static_cast<std::size_t>(shape.triangles[i])]);
  };
  // An incomplete last triple is dropped: 7 indices give triangles at 0 and 3, and index 6 is
  // ignored.
  for (std::size_t t = 0; t + 2 < shape.triangles.size(); t += 3) mesh->addTriangle(at(t), at(t + 1), at(t + 2));
  // Simulation::Place gives a collider with a null shape no Bullet object.
  if (mesh->getNumTriangles() == 0) return nullptr;
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace

std::unique_ptr<btCollisionShape> ToBt(const ColliderShape& shape) {
  return std::visit(
      [](const auto& s) -> std::unique_ptr<btCollisionShape> {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, BoxShape>) {
          return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        } else if constexpr (std::is_same_v<S, SphereShape>) {
          return std::make_unique<btSphereShape>(s.radius);
        } else if constexpr (std::is_same_v<S, CapsuleShape>) {
          // Height 2 with radius 0.5 passes 1.
          return std::make_unique<btCapsuleShape>(s.radius, s.height - 2.f * s.radius);  // Bullet: between the caps
        } else if constexpr (std::is_same_v<S, TriangleMeshShape>) {
          return MeshOf(s);
        } else {
          return nullptr;
        }
      },
      shape);
}

}  // namespace engine::physics_detail
