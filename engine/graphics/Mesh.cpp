/*
 * Rebuilds vertex normals in two passes, summing face normals at their corners and then scaling
 * each sum to unit length.
 */
#include "engine/graphics/Mesh.h"

namespace engine {

void Mesh::ComputeNormals() {
  normals.assign(vertices.size(), Vec3(0.f));
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Area-weighted: the cross product's length is twice the face's area.
    const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex without a face of nonzero area has a zero sum, which cannot be normalised.
    n = length > 0.f ? n / length : kUp;
  }
}

}  // namespace engine
