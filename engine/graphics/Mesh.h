#pragma once
// A triangle mesh built at run time.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> triangles;  // three vertex indices per triangle, front faces wound clockwise
  std::vector<Vec3> normals;             // one per vertex, or empty

  // Per-vertex normals as the normalised sum of the adjacent faces' normals; a face seen clockwise from its
  // front has its normal towards the viewer (left-handed).
  void ComputeNormals();
};

}  // namespace engine
