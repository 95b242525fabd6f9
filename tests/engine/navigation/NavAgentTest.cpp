/*
 * Walks agents over small levels built in code and checks their paths, motion and state after each
 * call. A destination gives a path at once, but the agent moves only when the world runs a frame,
 * so many tests look at it both before and after frames. The end of a path, seen through HasPath,
 * is the sign of arrival that the waiting loops use. Most tests share one open floor, where the
 * way to a goal is a straight line and distances are easy to work out.
 */
#include <gtest/gtest.h>

#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::NavAgent;

// A floor of 20 x 20 units around the origin. The mesh ends an agent radius inside its edge, at
// about 10 - 0.4 = 9.6.
class NavAgentOpenFloor : public NavFixture {
 protected:
  void SetUp() override { AddLevel({{Floor(-10, -10, 10, 10)}, {}}); }
};

TEST(NavAgentPath, CornersAroundAnLShapedWallExistRightAfterTheDestinationIsSet) {
  engine::World world;
  engine::Navigation& nav = world.Get<engine::Navigation>();
  // The agent stands inside the L; the way out to the goal behind the long arm passes its far end at x = -5.
  const engine::NavBuildInput level{{Floor(-10, -10, 10, 10), Wall(-5, 2.9f, 5, 3.1f), Wall(4.9f, -3, 5.1f, 3.1f)}, {}};
  nav.AddData(engine::BuildNavData(level).data);
  engine::SceneObject& o = world.CreateObject("walker");
  // The level data and the position are both in place before the component is added, so the agent
  // can be on the mesh without a frame having run.
  o.GetTransform().SetPosition(Vec3(2.f, 0.f, 0.f));
  NavAgent& agent = o.AddComponent<NavAgent>();
  ASSERT_TRUE(agent.IsOnMesh());

  ASSERT_TRUE(agent.SetDestination(Vec3(2.f, 0.f, 6.f)));
  EXPECT_TRUE(agent.HasPath());
  const std::vector<Vec3>& corners = agent.Corners();
  // Start, the turns around the arm's end (rounded off an agent radius, 0.4, from the wall), and the goal.
  ASSERT_GE(corners.size(), 4u);
  ASSERT_LE(corners.size(), 5u);
  EXPECT_LT(Flat(corners.front(), Vec3(2.f, 0.f, 0.f)), 0.01f);
  EXPECT_LT(Flat(corners.back(), Vec3(2.f, 0.f, 6.f)), 0.01f);
  // Only the turns are checked here, without start and goal. The strictly growing z shows that
  // they come in walking order and that none is doubled.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    EXPECT_NEAR(corners[i].x, -5.3f, 0.3f) << "corner " << i;
    EXPECT_NEAR(corners[i].z, 3.f, 0.8f) << "corner " << i;
    EXPECT_GT(corners[i].z, corners[i - 1].z) << "corner " << i;
  }

  // Corner 0 is where the agent stands, so it steers for corner 1.
  EXPECT_EQ(agent.SteeringTarget(), corners[1]);
  EXPECT_LT(Flat(agent.Destination(), Vec3(2.f, 0.f, 6.f)), 0.01f);
  // The remaining distance is the sum of the legs along the path. The goal is only 6 units away in
  // a straight line, so a length above 16 shows that the way round the wall is counted.
  float length = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  EXPECT_NEAR(agent.RemainingDistance(), length, 1e-3f);
  EXPECT_GT(length, 16.f);
}

TEST_F(NavAgentOpenFloor, ReachesItsGoalWithTheRemainingDistanceShrinkingOnTheWay) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  const Vec3 goal(0.f, 0.f, 5.f);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_NEAR(agent.RemainingDistance(), 10.f, 0.05f);

  float previous = agent.RemainingDistance();
  // One second of walking. The distance has to shrink in the very first frame too, and because the
  // path is straight it must match the horizontal distance to the goal.
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    const float remaining = agent.RemainingDistance();
    EXPECT_LT(remaining, previous) << "frame " << frame;
    EXPECT_NEAR(remaining, Flat(agent.GetTransform().Position(), goal), 0.02f) << "frame " << frame;
    previous = remaining;
  }
  // After a second at 3.5 units per second or less, at least 6.5 units are left, so the agent is
  // at full speed and not yet braking.
  EXPECT_NEAR(glm::length(agent.Velocity()), agent.Speed(), 0.05f);

  // The count starts after the 60 frames above, so the whole walk has to take less than 240
  // frames, or four seconds.
  const int frames = RunUntil([&] { return !agent.HasPath(); }, 600);
  EXPECT_LT(frames, 180);  // about 2.9 s at 3.5 units per second, with the start and the braking
  EXPECT_LT(Flat(agent.GetTransform().Position(), goal), 0.05f);
  EXPECT_EQ(agent.RemainingDistance(), 0.f);
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  // Another half second shows that the agent stays at its goal once the path has ended.
  RunFrames(30);
  EXPECT_LT(Flat(agent.GetTransform().Position(), goal), 0.05f);
}

TEST_F(NavAgentOpenFloor, StopFlagHoldsItWhereItIsAndKeepsThePath) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  const Vec3 goal(0.f, 0.f, 5.f);
  ASSERT_TRUE(agent.SetDestination(goal));
  RunFrames(30);
  // Stopping sets the velocity to zero at once, before the next frame, unlike DropPath, which
  // leaves the agent to brake.
  agent.SetStopped(true);
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  const Vec3 held = agent.GetTransform().Position();
  RunFrames(120);
  // Exact equality is meant: a stopped agent must not creep at all in two seconds.
  EXPECT_EQ(agent.GetTransform().Position(), held);
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_LT(Flat(agent.Corners().back(), goal), 0.01f);

  // A new destination leaves the flag alone.
  ASSERT_TRUE(agent.SetDestination(Vec3(3.f, 0.f, 5.f)));
  RunFrames(10);
  EXPECT_EQ(agent.GetTransform().Position(), held);

  // Once released it walks to the destination set while it was stopped, not to the first one.
  agent.SetStopped(false);
  RunUntil([&] { return !agent.HasPath(); }, 600);
  EXPECT_LT(Flat(agent.GetTransform().Position(), Vec3(3.f, 0.f, 5.f)), 0.05f);
}

TEST_F(NavAgentOpenFloor, HaltsAtItsStoppingDistance) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  // The agent counts as arrived 2 units short of its goal, so it halts at z = 5 - 2 = 3 and its
  // path ends there.
  agent.SetStoppingDistance(2.f);
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  RunUntil([&] { return !agent.HasPath(); }, 600);
  RunFrames(30);
  EXPECT_NEAR(agent.GetTransform().Position().z, 3.f, 0.1f);
  EXPECT_EQ(glm::length(agent.Velocity()), 0.f);
}

TEST_F(NavAgentOpenFloor, DestinationFarFromTheMeshIsRefusedAndThePathKept) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  // z = 14 is about 4.4 units beyond the mesh edge. The refusal must leave the earlier path and
  // destination untouched.
  EXPECT_FALSE(agent.SetDestination(Vec3(0.f, 0.f, 14.f)));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_LT(Flat(agent.Destination(), Vec3(0.f, 0.f, 5.f)), 0.01f);
  // Off the mesh but near it: the path ends at the nearest mesh point.
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 10.5f)));
  // 10.5 is only about 0.9 units off the mesh, so the destination is moved to the edge at 10 - 0.4
  // = 9.6.
  EXPECT_NEAR(agent.Destination().z, 9.6f, 0.25f);
}

TEST_F(NavAgentOpenFloor, DroppedPathBrakesToAHalt) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  RunFrames(60);
  const Vec3 speed = agent.Velocity();
  // The path and its corners go at once, but the velocity stays until frames run.
  agent.DropPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_TRUE(agent.Corners().empty());
  EXPECT_EQ(agent.SteeringTarget(), agent.GetTransform().Position());
  EXPECT_EQ(agent.Velocity(), speed);
  RunFrames(60);
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  // After the first second the agent is at z = -1.5 at most. Another second at full speed would
  // bring it to about 2, so staying below 0 shows that it braked.
  EXPECT_LT(agent.GetTransform().Position().z, 0.f);
}

TEST_F(NavAgentOpenFloor, KeepsItsVelocityWhenGivenANewDestination) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  // A destination alone does not set the agent moving; speed builds up in the frames that follow.
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  RunFrames(30);
  const Vec3 moving = agent.Velocity();
  ASSERT_GT(glm::length(moving), 1.f);
  ASSERT_TRUE(agent.SetDestination(Vec3(5.f, 0.f, 5.f)));
  // Compared before another frame runs: replanning must not reset the velocity, or the agent would
  // hesitate at each change of goal.
  EXPECT_EQ(agent.Velocity(), moving);
}

TEST_F(NavAgentOpenFloor, OffTheMeshOrDisabledItNeitherPlansNorMoves) {
  // An agent may be created 20 units beyond the floor; it just stays off the mesh and refuses
  // destinations.
  NavAgent& far = AddAgent(Vec3(0.f, 0.f, 30.f));
  EXPECT_FALSE(far.IsOnMesh());
  EXPECT_FALSE(far.SetDestination(Vec3(0.f, 0.f, 5.f)));

  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  RunFrames(10);
  // Disabling takes the agent off the mesh and drops its path at once, so later frames leave its
  // object alone.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  const Vec3 held = agent.GetTransform().Position();
  RunFrames(30);
  EXPECT_EQ(agent.GetTransform().Position(), held);

  // Enabling puts it back on the mesh where it stands, again without waiting for a frame.
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
}

TEST_F(NavAgentOpenFloor, PlaceAtAndMovesOfItsObjectTakeItElsewhere) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  const Vec3 goal(0.f, 0.f, 5.f);
  ASSERT_TRUE(agent.SetDestination(goal));
  RunFrames(10);

  // Something else moves the object: the agent carries on to its goal from there.
  agent.GetTransform().SetPosition(Vec3(6.f, 0.f, -5.f));
  // If the agent wrote its own old position back, x would return to about 0 in this frame.
  RunFrames(1);
  EXPECT_GT(agent.GetTransform().Position().x, 5.9f);
  EXPECT_TRUE(agent.HasPath());
  RunUntil([&] { return !agent.HasPath(); }, 600);
  EXPECT_LT(Flat(agent.GetTransform().Position(), goal), 0.05f);

  // A place too far from the mesh is refused, and the object stays where it was.
  EXPECT_FALSE(agent.PlaceAt(Vec3(0.f, 0.f, 30.f)));
  EXPECT_LT(Flat(agent.GetTransform().Position(), goal), 0.05f);
  // Gives the agent a fresh path, so that the checks below can see PlaceAt drop it.
  ASSERT_TRUE(agent.SetDestination(Vec3(-5.f, 0.f, 0.f)));
  // The point is half a unit above the floor; the agent is set down on the mesh below it.
  ASSERT_TRUE(agent.PlaceAt(Vec3(3.f, 0.5f, 3.f)));
  EXPECT_LT(Flat(agent.GetTransform().Position(), Vec3(3.f, 0.f, 3.f)), 1e-4f);
  EXPECT_NEAR(agent.GetTransform().Position().y, 0.f, 0.1f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
}

TEST_F(NavAgentOpenFloor, TurnsItsObjectTowardsItsWalkOnlyWhenAsked) {
  NavAgent& turning = AddAgent(Vec3(-5.f, 0.f, -3.f));
  NavAgent& fixed = AddAgent(Vec3(-5.f, 0.f, 3.f));
  fixed.SetUpdateRotation(false);
  ASSERT_TRUE(turning.SetDestination(Vec3(5.f, 0.f, -3.f)));
  ASSERT_TRUE(fixed.SetDestination(Vec3(5.f, 0.f, 3.f)));
  RunFrames(6);
  // 120 degrees per second: a tenth of a second turns it by at most 12 degrees.
  EXPECT_GT(turning.GetTransform().Euler().y, 0.f);
  EXPECT_LE(turning.GetTransform().Euler().y, 12.01f);
  // 66 frames in all are 1.1 s, enough for 132 degrees, so the quarter turn towards +x is
  // complete.
  RunFrames(60);
  EXPECT_NEAR(turning.GetTransform().Euler().y, 90.f, 1.f);
  EXPECT_EQ(fixed.GetTransform().Rotation(), engine::Quat(1.f, 0.f, 0.f, 0.f));
}

// Notes where its object stands in the every-frame and the late hooks.
class Watcher : public engine::Component {
 public:
  void OnFrame() override { inFrame = GetTransform().Position(); }
  void OnLateFrame() override { late = GetTransform().Position(); }
  Vec3 inFrame{0.f}, late{0.f};
};

TEST_F(NavAgentOpenFloor, MovesBetweenTheEveryFrameAndTheLateHooks) {
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  auto& watcher = agent.Owner().AddComponent<Watcher>();
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 5.f)));
  RunFrames(10);
  // Where the object stood at the end of frame 10. In the next frame the every-frame hook must
  // still see this place and the late hook a later one, so the move lies between the two.
  const Vec3 before = watcher.late;
  RunFrames(1);
  EXPECT_EQ(watcher.inFrame, before);
  EXPECT_GT(watcher.late.z, before.z);
}

}  // namespace
}  // namespace navtest
