/*
 * Packs a mesh into one interleaved vertex buffer and one index buffer, then draws it. Upload
 * builds both arrays in the staging vectors, sends them through Fill, and records the index count
 * and reach last. Draw relies on that count and on the vertex array, which remembers the layout
 * and the index buffer.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>

namespace engine {

namespace {

// Fills the buffer bound at `target`, growing it to twice the need when it is too small.
void Fill(GLenum target, std::size_t bytes, const void* data, std::size_t& capacity) {
  if (bytes > capacity) {
    // With 100 bytes of room, a need of 120 reallocates to 240, so later uploads of up to 240
    // bytes only overwrite.
    capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void GpuMesh::Upload(const Mesh& mesh) {
  const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
  staging_.clear();
  float reach = 0.f;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3& p = mesh.vertices[i];
    reach = std::max(reach, glm::length(p));
    const Vec3 n = hasNormals ? mesh.normals[i] : kUp;
    staging_.insert(staging_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  stagingIndices_.clear();
  const std::size_t count = mesh.vertices.size();
  // Adding to t, not subtracting from the unsigned size, keeps an empty list from wrapping round
  // to a huge bound.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const std::uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a < count && b < count && c < count) stagingIndices_.insert(stagingIndices_.end(), {a, b, c});
  }

  // Read before Fill changes the capacity. The attributes refer to the buffer, not to its storage,
  // so they survive growth.
  const bool fresh = vertexCapacity_ == 0;
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  Fill(GL_ARRAY_BUFFER, staging_.size() * sizeof(float), staging_.data(), vertexCapacity_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
  Fill(GL_ELEMENT_ARRAY_BUFFER, stagingIndices_.size() * sizeof(std::uint32_t), stagingIndices_.data(), indexCapacity_);
  if (fresh) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  }
  glBindVertexArray(0);
  indexCount_ = static_cast<GLsizei>(stagingIndices_.size());
  reach_ = reach;
}

void GpuMesh::Draw() {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_.Get());
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
