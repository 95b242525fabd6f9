#pragma once
// Holds a mesh built at run time for the MeshRenderer on the same object.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)
 public:
  const Mesh& GetMesh() const { return mesh_; }
  // Replaces the mesh; the renderer re-uploads it when the version changes.
  void SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    ++version_;
  }
  // The mesh for rebuilding in place, keeping the storage of its arrays; counts as a new version.
  Mesh& EditMesh() {
    ++version_;
    return mesh_;
  }
  // Starts at 0 and grows by one with every SetMesh.
  std::uint64_t Version() const { return version_; }

 private:
  Mesh mesh_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
