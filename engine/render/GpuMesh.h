#pragma once
// A mesh uploaded to the GPU: positions and normals interleaved, 32-bit indices. Re-uploading keeps the buffers
// and grows them only when the mesh outgrows them.
#include <cstdint>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/render/Gl.h"

namespace engine {

class GpuMesh {
 public:
  // Replaces the contents with `mesh`; a mesh without normals gets flat upward ones; out-of-range indices and a
  // trailing partial triangle are dropped.
  void Upload(const Mesh& mesh);
  // Draws the triangles with the bound program (attribute 0 position, 1 normal).
  void Draw();
  bool Empty() const { return indexCount_ == 0; }
  // How far the farthest vertex lies from the mesh's origin.
  float Reach() const { return reach_; }

 private:
  gl::VertexArray vao_;
  gl::Buffer vertices_, indices_;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
  GLsizei indexCount_ = 0;
  float reach_ = 0.f;
  std::vector<float> staging_;  // kept between uploads so a rebuilt mesh allocates nothing
  std::vector<std::uint32_t> stagingIndices_;
};

}  // namespace engine
