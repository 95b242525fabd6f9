/*
 * Checks the geometry of the built-in meshes without drawing anything. A table lists each shape
 * with its expected size and whether it is closed, and two parameterized suites build the meshes
 * from it. One suite runs on the whole table and checks winding, normals and size; the other runs
 * on the solids and checks that their surface has no holes. The table's order matters, because the
 * second suite leaves out the last row.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace engine;

namespace {

struct ShapeCase {
  const char* name;
  MeshShape shape;
  Vec3 extent;  // full size along each axis
  bool closed;  // a solid; the open ones come last
};

// A new solid goes before the plane, and a second open shape would need the range of
// PrimitiveSolid shortened by one more.
const ShapeCase kShapes[] = {
    {"box", MeshShape::Box, {1, 1, 1}, true},
    {"sphere", MeshShape::Sphere, {1, 1, 1}, true},
    {"capsule", MeshShape::Capsule, {1, 2, 1}, true},
    {"cylinder", MeshShape::Cylinder, {1, 2, 1}, true},
    {"plane", MeshShape::Plane, {1, 0, 1}, false},
};

class PrimitiveShape : public testing::TestWithParam<ShapeCase> {};
class PrimitiveSolid : public testing::TestWithParam<ShapeCase> {};

// t is the position of the triangle's first index, not the triangle's number. The result is not
// normalized: its length is twice the area, so a degenerate triangle gives about zero, and its
// direction follows the winding order.
Vec3 FaceNormal(const Mesh& m, std::size_t t) {
  const Vec3& a = m.vertices[m.triangles[t]];
  return glm::cross(m.vertices[m.triangles[t + 1]] - a, m.vertices[m.triangles[t + 2]] - a);
}

// Front faces must face away from the centre (up, for the plane), or back-face culling hides the outside.
TEST_P(PrimitiveShape, FrontFacesPointOutwardWithMatchingNormals) {
  const ShapeCase& c = GetParam();
  const Mesh m = BuildPrimitive(c.shape);
  ASSERT_FALSE(m.triangles.empty());
  ASSERT_EQ(m.triangles.size() % 3, 0u);
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
    // The indices are checked before FaceNormal uses them to reach into the vertices.
    for (int k = 0; k < 3; ++k) ASSERT_LT(m.triangles[t + k], m.vertices.size());
    const Vec3 n = FaceNormal(m, t);
    ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << t / 3;
    const Vec3 centroid = (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] + m.vertices[m.triangles[t + 2]]) / 3.f;
    // For a solid around the origin the centroid itself points outward. The plane's centroids lie
    // within the plane, where the dot product with the normal would be 0, so up is used instead.
    const Vec3 outward = c.closed ? centroid : kUp;
    EXPECT_GT(glm::dot(n, outward), 0.f) << "triangle " << t / 3 << " faces inward";
    for (int k = 0; k < 3; ++k) {
      const Vec3& vn = m.normals[m.triangles[t + k]];
      EXPECT_NEAR(glm::length(vn), 1.f, 1e-4f);
      EXPECT_GT(glm::dot(vn, n), 0.f) << "vertex normal against its face, triangle " << t / 3;
    }
  }
}

TEST_P(PrimitiveShape, SpansItsDocumentedSizeAroundTheOrigin) {
  const ShapeCase& c = GetParam();
  const Mesh m = BuildPrimitive(c.shape);
  // The start values are inverted so that the first vertex replaces both.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& v : m.vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis] - lo[axis], c.extent[axis], 1e-4f) << "axis " << axis;
    // The two ends cancel out when the shape is centred: a capsule 2 high runs from -1 to 1 in y.
    EXPECT_NEAR(hi[axis] + lo[axis], 0.f, 1e-4f) << "axis " << axis;
  }
}

// Every edge of a solid is crossed once in each direction: no holes, no flipped neighbours.
TEST_P(PrimitiveSolid, IsClosedAndConsistentlyWound) {
  const Mesh m = BuildPrimitive(GetParam().shape);
  using Key = std::tuple<long, long, long>;
  // Corners are matched by position, rounded to 1e-4, and not by index, because vertices at one
  // place may be repeated with different normals.
  auto key = [&](std::uint32_t i) {
    const Vec3& v = m.vertices[i];
    return Key{std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  for (std::size_t t = 0; t < m.triangles.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{key(m.triangles[t + k]), key(m.triangles[t + (k + 1) % 3])}];
  // Neighbours with the same winding cross their shared edge in opposite directions, so A to B
  // needs exactly one B to A.
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    auto back = edges.find({edge.second, edge.first});
    EXPECT_TRUE(back != edges.end() && back->second == 1) << "edge without its opposite";
  }
}

auto CaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Render, PrimitiveShape, testing::ValuesIn(kShapes), CaseName);
// The end minus one drops the plane, whose border edges have no opposite.
INSTANTIATE_TEST_SUITE_P(Render, PrimitiveSolid, testing::ValuesIn(std::begin(kShapes), std::end(kShapes) - 1), CaseName);

}  // namespace
