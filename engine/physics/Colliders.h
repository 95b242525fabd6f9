#pragma once
// The collider shapes. Dimensions are in the object's local units and scale with its world scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)

 public:
  // Full edge lengths.
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);
  void Fields(FieldVisitor& v) override;
  ColliderShape Shape(const Vec3& scale) const override;

 private:
  Vec3 size_{1.f};
};

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)

 public:
  // Scaled by the largest axis of the world scale.
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  void Fields(FieldVisitor& v) override;
  ColliderShape Shape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

// Upright along the local Y axis; `height` is the whole length, caps included (at least twice the radius).
class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)

 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  void Fields(FieldVisitor& v) override;
  ColliderShape Shape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
};

// A static triangle mesh. It never joins a rigid body: under one it stays a static collider that follows its
// transform. It collides with the convex shapes (box, sphere, capsule), not with other meshes. Triangles with an
// index out of range are left out; a mesh without triangles has no presence.
class MeshCollider final : public Collider {
  ENGINE_COMPONENT(MeshCollider)

 public:
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  // Three indices into the vertices per triangle.
  const std::vector<int>& Triangles() const { return triangles_; }
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  void Fields(FieldVisitor& v) override;
  ColliderShape Shape(const Vec3& scale) const override;

 private:
  bool ShapeJoinsBodies() const override { return false; }
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
