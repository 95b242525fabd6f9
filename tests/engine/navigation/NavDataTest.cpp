/*
 * Builds navigation data from boxes and triangles made in code, and checks which inputs give data
 * and where an agent may then stand. The table test calls BuildNavData directly and looks at the
 * result and its error. The fixture tests add the data to a world through AddLevel and probe it
 * with NearestPoint, where no result means there is no ground within the given reach.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::NavBox;
using engine::NavBuildInput;
using engine::NavTriangles;

NavBox Tilted(float degrees) {
  NavBox box = Floor(-5, -5, 5, 5);
  box.rotation = engine::EulerToQuat(Vec3(degrees, 0.f, 0.f));
  return box;
}

// A 10 x 10 square at y = 0; clockwise seen from above unless reversed.
NavTriangles Square(bool reversed, const Vec3& offset = Vec3(0.f)) {
  NavTriangles mesh;
  mesh.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  // The order 0, 1, 2 gives an upward normal by the right-hand rule, (0, 0, 10) x (10, 0, 0) = (0,
  // 100, 0). The reversed order turns it down, and such a mesh gives no ground to stand on.
  mesh.indices = reversed ? std::vector<int>{0, 2, 1, 0, 3, 2} : std::vector<int>{0, 1, 2, 0, 2, 3};
  mesh.toWorld = glm::translate(engine::Mat4(1.f), offset);
  mesh.walkable = true;
  return mesh;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

NavTriangles NaNSquare() {
  NavTriangles mesh = Square(false);
  // Vertex 2 belongs to both triangles, so neither stays usable.
  mesh.vertices[2].x = kNaN;
  return mesh;
}

TEST(NavDataBuild, BuildsOnlyWhereAnAgentCanStand) {
  struct Case {
    const char* name;
    NavBuildInput input;
    bool builds;
    engine::NavBuildSettings settings{};
  };
  // One NaN or infinite number fails the whole build, even with a good floor in the same input,
  // while a huge but finite obstacle does not. The values of 1e38 and 3e38 stay below the largest
  // float, about 3.4e38, so those rows test finite sizes and places. A blocker over the whole
  // floor still leaves polygons, because shut ground stays in the data and can be opened later.
  const Case cases[] = {
      {"nothing", {}, false},
      {"only obstacles", {{Wall(-5, -5, 5, 5)}, {}}, false},
      {"a floor narrower than an agent", {{Floor(0, 0, 0.6f, 10)}, {}}, false},
      {"a floor", {{Floor(-5, -5, 5, 5)}, {}}, true},
      {"a floor tilted 30 degrees", {{Tilted(30.f)}, {}}, true},
      {"a floor tilted 60 degrees", {{Tilted(60.f)}, {}}, false},
      {"triangles clockwise from above", {{}, {Square(false)}}, true},
      {"triangles counter-clockwise from above", {{}, {Square(true)}}, false},
      {"no cell size", {{Floor(-5, -5, 5, 5)}, {}}, false, {.cellSize = 0.f}},
      {"a floor left smaller than the least region", {{Floor(0, 0, 1.5f, 1.5f)}, {}}, false},
      {"the same floor with a smaller least region", {{Floor(0, 0, 1.5f, 1.5f)}, {}}, true, {.minRegionArea = 0.1f}},
      {"a floor at no place", {{Floor(kNaN, 0, 1, 1), Floor(-5, -5, 5, 5)}, {}}, false},
      {"an obstacle without end", {{Wall(0, 0, kInf, 1), Floor(-5, -5, 5, 5)}, {}}, false},
      {"triangles with a vertex at no place", {{}, {NaNSquare(), Square(false)}}, false},
      {"a floor 240 metres wide", {{Floor(-120, -5, 119, 5)}, {}}, true},
      {"a floor a kilometre wide", {{Floor(-500, -5, 499, 5)}, {}}, false},
      {"a blocker at no place", {{Floor(-5, -5, 5, 5)}, {}, {Floor(kNaN, 0, 1, 1)}}, false},
      {"a blocker over the whole floor", {{Floor(-5, -5, 5, 5)}, {}, {Wall(-6, -6, 6, 6)}}, true},
      {"a floor of a million metres", {{Floor(-5e5f, -5, 5e5f, 5)}, {}}, false},
      {"a floor of 1e38 metres", {{Floor(-1e38f, -1e38f, 1e38f, 1e38f)}, {}}, false},
      {"an obstacle of 1e38 metres beside a floor", {{Wall(10, -1e38f, 1e38f, 1e38f), Floor(-5, -5, 5, 5)}, {}}, true},
      {"a floor 3e38 metres out", {{NavBox{Vec3(3e38f), {1.f, 0.f, 0.f, 0.f}, Vec3(30.f, 0.2f, 30.f), true}}, {}}, false},
      {"a floor 200 km out", {{NavBox{Vec3(2e5f, 0.f, 0.f), {1.f, 0.f, 0.f, 0.f}, Vec3(30.f, 0.2f, 30.f), true}}, {}}, false},
      {"a floor 20 km out", {{NavBox{Vec3(2e4f, 0.f, 0.f), {1.f, 0.f, 0.f, 0.f}, Vec3(30.f, 0.2f, 30.f), true}}, {}}, true},
  };
  for (const Case& c : cases) {
    const engine::NavBuildResult built = engine::BuildNavData(c.input, c.settings);
    EXPECT_EQ(built.data != nullptr, c.builds) << c.name << ": " << built.error;
    // The error is empty exactly when there is data, so a failed build has to give a reason.
    EXPECT_EQ(built.error.empty(), c.builds) << c.name;
    if (built.data) {
      EXPECT_GT(built.data->PolygonCount(), 0) << c.name;
    }
  }
}

class NavDataShape : public NavFixture {};

TEST_F(NavDataShape, ObstaclesAreSolidAndTheirTopsStayUnwalkable) {
  // Tall enough that the floor inside it would have headroom if the box were only its faces.
  AddLevel({{Floor(-5, -5, 5, 5), Wall(-1.5f, -1.5f, 1.5f, 1.5f, 4.f)}, {}});
  EXPECT_FALSE(nav.NearestPoint(Vec3(0.f, 4.f, 0.f), 0.5f)) << "top of the block";
  // The reach of 1.5 ends at the block's faces, so the floor around it cannot answer for the
  // inside.
  EXPECT_FALSE(nav.NearestPoint(Vec3(0.f, 0.f, 0.f), 1.5f)) << "inside the block";
  // The floor stays clear of the wall by the agent radius.
  const std::optional<Vec3> beside = nav.NearestPoint(Vec3(1.6f, 0.f, 0.f), 1.f);
  ASSERT_TRUE(beside);
  // The block's face is at x = 1.5; a clearance of 0.4 puts the nearest ground at 1.9.
  EXPECT_NEAR(beside->x, 1.9f, 0.25f);
}

TEST_F(NavDataShape, BoxesAndMeshesArePlacedByTheirPose) {
  NavBox turned = Floor(-1, -5, 1, 5);
  turned.rotation = engine::EulerToQuat(Vec3(0.f, 90.f, 0.f));  // now 10 long along x
  AddLevel({{turned}, {Square(false, Vec3(30.f, 1.f, 0.f))}});
  // Unturned, the floor would reach 1 along x and 5 along z. Turned, it reaches 5 along x and 1
  // along z, so (4, 0, 0) lies on it and (0, 0, 4) is 3 away from it, beyond the reach of 0.5.
  EXPECT_TRUE(nav.NearestPoint(Vec3(4.f, 0.f, 0.f), 0.1f));
  EXPECT_FALSE(nav.NearestPoint(Vec3(0.f, 0.f, 4.f), 0.5f));
  const std::optional<Vec3> onMesh = nav.NearestPoint(Vec3(30.f, 1.f, 0.f), 0.1f);
  ASSERT_TRUE(onMesh);
  EXPECT_NEAR(onMesh->y, 1.f, 0.1f);
}

}  // namespace
}  // namespace navtest
