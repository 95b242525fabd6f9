#include "engine/graphics/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"

using namespace engine;

namespace {

TEST(GraphicsMesh, ClockwiseFromAboveFacesUp) {
  // Apex, left, right: clockwise seen from above, as the vision cone builds its fan.
  Mesh m{{Vec3(0, 0, 0), Vec3(-1, 0, 2), Vec3(1, 0, 2)}, {0, 1, 2}, {}};
  m.ComputeNormals();
  ASSERT_EQ(m.normals.size(), 3u);
  for (const Vec3& n : m.normals) EXPECT_NEAR(glm::distance(n, kUp), 0.f, 1e-6f);
}

TEST(GraphicsMesh, SharedVertexAveragesItsFaces) {
  // Two faces folded along the Z axis at a right angle: their shared vertices point between them.
  Mesh m{{Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)}, {0, 1, 2, 0, 3, 1}, {}};
  m.ComputeNormals();
  EXPECT_NEAR(glm::distance(m.normals[2], kUp), 0.f, 1e-6f);
  EXPECT_NEAR(glm::distance(m.normals[3], Vec3(1, 0, 0)), 0.f, 1e-6f);
  EXPECT_NEAR(glm::distance(m.normals[0], glm::normalize(Vec3(1, 1, 0))), 0.f, 1e-6f);
}

TEST(GraphicsMesh, FilterCountsItsRebuilds) {
  World world;
  auto& filter = world.CreateObject("cone").AddComponent<MeshFilter>();
  EXPECT_EQ(filter.Version(), 0u);
  filter.SetMesh(Mesh{{Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 2}, {}});
  filter.SetMesh(Mesh{});
  EXPECT_EQ(filter.Version(), 2u);
  EXPECT_TRUE(filter.GetMesh().vertices.empty());
}

}  // namespace
