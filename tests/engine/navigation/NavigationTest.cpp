/*
 * Checks the queries on navigation data and what happens to agents as data is added and removed.
 * Each addition returns a handle for that piece alone, and removing it takes effect at once,
 * before another frame runs. Agents on removed data move over to other data under them or wait,
 * off the mesh, until some is added. The last test covers the cache, which builds data once per
 * key and does not add it to the world by itself.
 */
#include <gtest/gtest.h>

#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::NavBuildInput;

class NavigationQueries : public NavFixture {
 protected:
  void SetUp() override { AddLevel({{Floor(-5, -5, 5, 5)}, {}}); }
};

TEST_F(NavigationQueries, NearestPointCountsTheStraightLineDistanceNotTheSearchBox) {
  // Calibrate where the mesh edge lies (the floor edge moved in by the agent radius).
  const Vec3 beyondEdge(0.f, 0.f, 8.f);
  // The edge is measured, not assumed, because the cells of the build shift it a little from 5 -
  // 0.4 = 4.6. The distances below are worked out from this point.
  const std::optional<Vec3> edge = nav.NearestPoint(beyondEdge, 10.f);
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->z, 4.6f, 0.25f);
  EXPECT_NEAR(edge->y, 0.f, 0.1f);
  const float gap = glm::distance(beyondEdge, *edge);

  // Diagonally above and beyond the edge: inside a 1-unit search box, but 1.13 units away.
  const Vec3 diagonal = *edge + Vec3(0.f, 0.8f, 0.8f);
  const float diagonalGap = glm::distance(diagonal, *edge);
  // Guards the diagonal cases: if the gap were 1 or less, they would not tell a distance from a
  // search box.
  ASSERT_GT(diagonalGap, 1.05f);

  struct Case {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
  };
  // The limits lie 0.02 on either side of the measured gap, so even a small error in the distance
  // test shows. A negative distance finds nothing, even for a point on the floor.
  const Case cases[] = {
      {"just inside the distance", beyondEdge, gap + 0.02f, true},
      {"just outside the distance", beyondEdge, gap - 0.02f, false},
      {"diagonal, box reaches but distance does not", diagonal, 1.f, false},
      {"diagonal, distance reaches", diagonal, diagonalGap + 0.02f, true},
      {"on the floor", Vec3(1.f, 0.f, 2.f), 0.1f, true},
      {"negative distance", Vec3(1.f, 0.f, 2.f), -1.f, false},
  };
  for (const Case& c : cases) {
    const std::optional<Vec3> hit = nav.NearestPoint(c.point, c.maxDistance);
    EXPECT_EQ(hit.has_value(), c.found) << c.name;
    if (hit) {
      // A hit has to keep within the distance asked for, not just exist.
      EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance) << c.name;
    }
  }
}

TEST_F(NavigationQueries, NearestPointOverTheFloorIsStraightBelow) {
  // The point hangs 0.9 above the floor, within the reach of 1. Only the height may change, and x
  // and z must come back as they were.
  const std::optional<Vec3> hit = nav.NearestPoint(Vec3(1.5f, 0.9f, -2.f), 1.f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->z, -2.f, 1e-4f);
  EXPECT_NEAR(hit->y, 0.f, 0.1f);
}

// Starts with no data, so that each test controls what is added and when.
class NavigationData : public NavFixture {};

TEST_F(NavigationData, RemovedDataIsGoneForQueriesAndAgents) {
  const engine::NavDataHandle level = AddLevel({{Floor(-5, -5, 5, 5)}, {}});
  const engine::NavDataHandle elsewhere = AddLevel({{Floor(20, -5, 30, 5)}, {}});
  ASSERT_TRUE(level);
  ASSERT_TRUE(elsewhere);
  engine::NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -3.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 3.f)));
  RunFrames(10);

  // No frame runs between the removal and the checks, so queries and the agent must both notice it
  // at once.
  nav.RemoveData(level);
  EXPECT_EQ(nav.DataCount(), 1);
  EXPECT_FALSE(nav.NearestPoint(Vec3(0.f, 0.f, 0.f), 1.f));
  EXPECT_TRUE(nav.NearestPoint(Vec3(25.f, 0.f, 0.f), 1.f));
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_TRUE(agent.Corners().empty());
  EXPECT_FALSE(agent.SetDestination(Vec3(0.f, 0.f, 3.f)));
  const Vec3 standing = agent.GetTransform().Position();
  // With no mesh under it the agent must not move its object, not even with the speed it had.
  RunFrames(5);
  EXPECT_EQ(agent.GetTransform().Position(), standing);

  // A stale handle is ignored, even once new data is in; the waiting agent joins the new data at once.
  const engine::NavDataHandle again = AddLevel({{Floor(-5, -5, 5, 5)}, {}});
  // If the new piece got the old handle back, the second removal would take away the wrong data
  // and the count would be 1, not 2.
  EXPECT_NE(again, level);
  nav.RemoveData(level);
  EXPECT_EQ(nav.DataCount(), 2);
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 3.f)));
}

TEST_F(NavigationData, AgentLeavesOnlyWhenNothingElseLiesUnderIt) {
  const engine::NavDataHandle first = AddLevel({{Floor(-5, -5, 5, 5)}, {}});
  // A second piece over the same ground, so the agent has somewhere to go when the first is
  // removed.
  AddLevel({{Floor(-5, -5, 5, 5)}, {}});
  engine::NavAgent& agent = AddAgent(Vec3(1.f, 0.f, 1.f));
  nav.RemoveData(first);
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_TRUE(agent.SetDestination(Vec3(-2.f, 0.f, -2.f)));
}

TEST_F(NavigationData, AgentMovedBeforeItsDataGoesStaysWhereItWasPut) {
  const engine::NavDataHandle old = AddLevel({{Floor(-5, -5, 5, 5)}, {}});
  engine::NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -3.f));
  RunFrames(2);
  AddLevel({{Floor(-5, -5, 5, 5)}, {}});  // the next level, over the same ground
  agent.GetTransform().SetPosition(Vec3(2.f, 0.f, 2.f));
  // No frame has run since the object was moved, so the agent has to join the next level from the
  // object's new position. Using the last place it knew would pull it back to z = -3.
  nav.RemoveData(old);
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_LT(glm::distance(agent.GetTransform().Position(), Vec3(2.f, 0.f, 2.f)), 0.05f);
}

TEST_F(NavigationQueries, FramesRunWithDataButNoAgents) {
  RunFrames(3);
  EXPECT_TRUE(nav.NearestPoint(Vec3(0.f), 1.f));
}

TEST_F(NavigationData, NullDataIsRefused) {
  // The handle that comes back converts to false, and nothing is counted as added.
  EXPECT_FALSE(nav.AddData(nullptr));
  EXPECT_EQ(nav.DataCount(), 0);
}

TEST_F(NavigationData, CachedDataBuildsOncePerKey) {
  // Both gather functions below raise this counter, so it tells how often the cache asked for
  // input.
  int gathered = 0;
  auto level = [&] {
    ++gathered;
    return NavBuildInput{{Floor(-5, -5, 5, 5)}, {}};
  };
  auto nothing = [&] {
    ++gathered;
    return NavBuildInput{};
  };
  const engine::NavBuildResult& first = nav.CachedData("levels/a.json", level);
  const engine::NavBuildResult& second = nav.CachedData("levels/a.json", level);
  EXPECT_EQ(gathered, 1);
  ASSERT_TRUE(first.data);
  EXPECT_EQ(first.data, second.data);
  // Results are kept by key, not by content: the same floor under another key is built again.
  EXPECT_NE(nav.CachedData("levels/b.json", level).data, first.data);
  EXPECT_EQ(gathered, 2);

  // Failures are kept as well: the two calls gather once, and the second still returns the error
  // text.
  EXPECT_FALSE(nav.CachedData("levels/empty.json", nothing).data);
  EXPECT_FALSE(nav.CachedData("levels/empty.json", nothing).error.empty());
  EXPECT_EQ(gathered, 3);

  // Shared data can be added more than once: each addition is its own piece.
  const engine::NavDataHandle a = nav.AddData(first.data);
  const engine::NavDataHandle b = nav.AddData(first.data);
  EXPECT_NE(a, b);
  nav.RemoveData(a);
  // Removing one addition must not take away the other, although both share the same data.
  EXPECT_TRUE(nav.NearestPoint(Vec3(0.f), 0.5f));
}

}  // namespace
}  // namespace navtest
