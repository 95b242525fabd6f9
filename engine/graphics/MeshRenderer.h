#pragma once
// Draws a primitive shape, or the mesh of the object's MeshFilter, with one material per slot. It is drawn while
// it is enabled on an active object (IsActiveAndEnabled).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace engine {

// Unit-sized primitives centred on the object; None takes the MeshFilter's mesh.
enum class MeshShape { None, Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct EnumNames<MeshShape> {
  static constexpr std::string_view names[] = {"", "box", "sphere", "capsule", "cylinder", "plane"};
};

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  MeshShape Shape() const { return mesh_; }
  void SetShape(MeshShape shape) { mesh_ = shape; }

  // One material per slot; an empty slot is drawn with the default material.
  const std::vector<Asset<Material>>& Materials() const { return materials_; }
  void SetMaterials(std::vector<Asset<Material>> materials) { materials_ = std::move(materials); }

  void Fields(FieldVisitor& v) override {
    v("mesh", mesh_);
    v("materials", materials_);
  }

 private:
  MeshShape mesh_ = MeshShape::None;
  std::vector<Asset<Material>> materials_;
};

}  // namespace engine
