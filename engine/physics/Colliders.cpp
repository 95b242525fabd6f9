#include "engine/physics/Colliders.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/physics/detail/Convert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);
ENGINE_REGISTER_COMPONENT(SphereCollider);
ENGINE_REGISTER_COMPONENT(CapsuleCollider);
ENGINE_REGISTER_COMPONENT(MeshCollider);

using physics_detail::ToBt;

namespace {

// Keeps a mesh alive for as long as the shape built over it (the storage base is built first, destroyed last).
struct MeshStorage {
  std::unique_ptr<btTriangleMesh> mesh;
};
class OwnedMeshShape final : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

float MaxAxis(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
  return std::make_unique<btBoxShape>(ToBt(glm::abs(size_ * scale) * 0.5f));
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(std::abs(radius_) * MaxAxis(scale));
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius_);
  v("height", height_);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
  const float radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.z));
  const float height = std::abs(height_ * scale.y);
  return std::make_unique<btCapsuleShape>(radius, std::max(0.f, height - 2.f * radius));  // Bullet: between the caps
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("vertices", vertices_);
  v("triangles", triangles_);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
  auto mesh = std::make_unique<btTriangleMesh>();
  const auto inRange = [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices_.size(); };
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    if (!inRange(a) || !inRange(b) || !inRange(c)) continue;
    mesh->addTriangle(ToBt(vertices_[static_cast<std::size_t>(a)] * scale),
                      ToBt(vertices_[static_cast<std::size_t>(b)] * scale),
                      ToBt(vertices_[static_cast<std::size_t>(c)] * scale));
  }
  if (mesh->getNumTriangles() == 0) return nullptr;
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
