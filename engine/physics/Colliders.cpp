/*
 * Turns the stored dimensions of each collider kind into the shape the simulation works with, at a
 * given world scale. The setters keep the values as given and call ShapeChanged; Shape then
 * computes afresh from them on each call. Box, sphere and capsule take absolute values there, so a
 * negative size or a mirrored scale still gives positive dimensions.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>

#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);
ENGINE_REGISTER_COMPONENT(SphereCollider);
ENGINE_REGISTER_COMPONENT(CapsuleCollider);
ENGINE_REGISTER_COMPONENT(MeshCollider);

namespace {

float MaxAxis(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("size", size_, {0, 1000});
}

// Half extents, hence the 0.5: size (2, 1, 1) at scale (1, -3, 1) gives (1, 1.5, 0.5).
ColliderShape BoxCollider::Shape(const Vec3& scale) const { return BoxShape{glm::abs(size_ * scale) * 0.5f}; }

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius_, {0, 1000});
}

ColliderShape SphereCollider::Shape(const Vec3& scale) const {
  return SphereShape{std::abs(radius_) * MaxAxis(scale)};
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
  v("radius", radius_, {0, 1000});
  v("height", height_, {0, 1000});
}

ColliderShape CapsuleCollider::Shape(const Vec3& scale) const {
  const float radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.z));
  // The height is raised to at least the two caps: radius 0.5 at scale (2, 1, 1) becomes 1, so a
  // height of 1.5 becomes 2.
  return CapsuleShape{radius, std::max(std::abs(height_ * scale.y), 2.f * radius)};
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("vertices", vertices_, {.min = -1000, .max = 1000, .maxLength = 65536});
  v("triangles", triangles_, {.min = 0, .max = 65535, .maxLength = 3 * 65536});
}

ColliderShape MeshCollider::Shape(const Vec3& scale) const {
  TriangleMeshShape mesh;
  const auto inRange = [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices_.size(); };
  // One or two trailing indices that make no whole triangle are ignored: with 7 indices, t takes 0
  // and 3 only.
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    if (inRange(a) && inRange(b) && inRange(c)) mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
  }
  if (mesh.triangles.empty()) return std::monostate{};
  mesh.vertices.reserve(vertices_.size());
  // Vertices are copied in full, even those no kept triangle uses, because the indices refer to
  // their original positions.
  for (const Vec3& v : vertices_) mesh.vertices.push_back(v * scale);
  return mesh;
}

}  // namespace engine
