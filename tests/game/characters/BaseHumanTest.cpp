// Steps taken on screen, destinations, stops, turning and the walk speed of a prisoner on a level's mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/game/characters/CharacterFixture.h"

namespace chartest {
namespace {

using BaseHumanTest = CharacterFixture;

// One offset handed to Move and the floor step it must lead to, with the camera placed as
// described below.
struct StepCase {
  const char* name;
  Vec3 offset;
  Vec3 step;  // expected destination minus start
};

class BaseHumanStep : public CharacterFixture, public ::testing::WithParamInterface<StepCase> {};

// The camera looks down at the runner from 60 degrees above, turned 90 degrees about Y: screen right is -Z and
// screen up is +X on the floor.
TEST_P(BaseHumanStep, StepsTheWayTheOffsetPointsOnScreenScaledBySpeedModifierIgnoringY) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, 0.f}, R"("IsFree": true)"), {60.f, 90.f, 0.f});
  // Puts the camera 10 up and 10 / tan 60 = 5.77 back along X, so its line of sight, 60 degrees
  // down, meets the floor at the origin where the runner stands.
  world.Find("MainCamera")->GetTransform().SetPosition({-10.f / std::tan(glm::radians(60.f)), 10.f, 0.f});
  Frames(1);
  const Vec3 start = InLevel("Runner").GetTransform().Position();
  // The qualified name calls the base class's own Move and bypasses any override in BasePlayer.
  // The other tests here do the same.
  Player("Runner").BaseHuman::Move(GetParam().offset);
  ASSERT_TRUE(Agent("Runner").HasPath());
  // The step is measured from where he stood after the first frame, so settling on the mesh does
  // not count as part of it.
  const Vec3 step = Agent("Runner").Destination() - start;
  EXPECT_NEAR(step.x, GetParam().step.x, 0.05f);
  EXPECT_NEAR(step.z, GetParam().step.z, 0.05f);
}

// Seen from 60 degrees above, a length on the floor along the view shows sin 60 as long as one across it, so the
// diagonal on screen is steeper on the floor.
Vec3 BackLeftOnTheFloor() {
  // Dividing by sin 60 undoes the foreshortening: (-0.6, -0.8) becomes (-0.6, -0.924). Normalising
  // gives (-0.545, -0.839), and the offset's length of 1 times the speed modifier of 2 makes it
  // (-1.09, -1.68).
  const engine::Vec2 across = glm::normalize(engine::Vec2(-0.6f, -0.8f / std::sin(glm::radians(60.f)))) * 2.f;
  // Screen up is +X and screen right is -Z, so the result is about (-1.68, 0, 1.09).
  return {across.y, 0.f, -across.x};
}

// The length of the offset counts as well as its direction: half an offset gives 1 unit and a full
// one 2. RightWithHeight must end where Right does, whatever its Y.
INSTANTIATE_TEST_SUITE_P(Offsets, BaseHumanStep,
                         ::testing::Values(StepCase{"Right", {1.f, 0.f, 0.f}, {0.f, 0.f, -2.f}},
                                           StepCase{"Up", {0.f, 0.f, 1.f}, {2.f, 0.f, 0.f}},
                                           StepCase{"HalfUp", {0.f, 0.f, 0.5f}, {1.f, 0.f, 0.f}},
                                           StepCase{"BackLeft", {-0.6f, 0.f, -0.8f}, BackLeftOnTheFloor()},
                                           StepCase{"RightWithHeight", {1.f, 7.f, 0.f}, {0.f, 0.f, -2.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseHumanTest, AHumanBehindTheCameraTakesNoStep) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, 0.f}, R"("IsFree": true)"), {0.f, 180.f, 0.f});  // looking south, away
  Frames(1);
  EXPECT_FALSE(Player("Runner").BaseHuman::Move({0.f, 0.f, 1.f}));
  EXPECT_FALSE(Agent("Runner").HasPath());
}

// Each refusal is isolated: first a living runner whose target is too far out, then a dead one
// whose target would be accepted, then a living one whose target lies off the mesh but close
// enough.
TEST_F(BaseHumanTest, ATargetFartherThanThreeUnitsFromTheMeshOrADeadHumanIsRefused) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, 0.f}, R"("IsFree": true)"));
  Frames(1);
  auto& nav = world.Get<engine::Navigation>();
  // Searching inwards from far outside returns the nearest point on the mesh, whose X is the
  // eastern edge. That way the test does not depend on the size of the floor.
  const float edge = nav.NearestPoint({20.f, 0.f, 0.f}, 100.f)->x;
  ASSERT_TRUE(Agent("Runner").PlaceAt({edge - 0.5f, 0.f, 0.f}));
  const Vec3 start = InLevel("Runner").GetTransform().Position();
  BasePlayer& runner = Player("Runner");

  // An offset of 2 times the modifier of 2 is 4 units, and the runner stands 0.5 inside the edge,
  // which leaves 3.5 outside.
  EXPECT_FALSE(runner.BaseHuman::Move({2.f, 0.f, 0.f})) << "3.5 units beyond the edge";
  EXPECT_FALSE(Agent("Runner").HasPath());

  // Setting the flag directly leaves the agent enabled, so only the flag can refuse the step. The
  // target is 2 - 0.5 = 1.5 units outside, near enough for a living runner.
  runner.IsDead = true;
  EXPECT_FALSE(runner.BaseHuman::Move({1.f, 0.f, 0.f}));
  EXPECT_FALSE(Agent("Runner").HasPath());

  runner.IsDead = false;
  // 1.6 * 2 - 0.5 = 2.7 units outside, under the limit of 3, so the step ends at the nearest mesh
  // point.
  runner.BaseHuman::Move({1.6f, 0.f, 0.f});
  ASSERT_TRUE(Agent("Runner").HasPath()) << "2.7 units beyond the edge: the edge point is taken";
  EXPECT_NEAR(Agent("Runner").Destination().x, edge, 0.05f);
  EXPECT_NEAR(Agent("Runner").Destination().z, start.z, 0.05f);
}

TEST_F(BaseHumanTest, AMovingLeadPublishesEachStepsMeshPointFromTheFirstStepAfterHeGetsGoing) {
  LoadLevel(Prisoner("Lead", {0.f, 0.f, -8.f}, R"("IsLead": true)"));
  std::vector<Vec3> moved;
  auto& l = MakeListener("Journal");
  // The handler writes into a local vector, and the listener object is what the subscription is
  // tied to.
  BaseFollower::OnLeadMoved.Sub(&l, [&](const Vec3& p) { moved.push_back(p); });
  Frames(1);
  BasePlayer& lead = Player("Lead");

  // A refused step can still set the lead in motion: nothing else in this test gives him a
  // destination, yet the loop below waits for him to be moving.
  EXPECT_FALSE(lead.BaseHuman::Move({0.f, 0.f, 1.f})) << "at rest";
  EXPECT_TRUE(moved.empty());
  int frames = 0;
  bool took = false;
  // Tries once per frame, for 30 frames at the most, and ends on the first step that is taken.
  while (!took && frames++ < 30) {
    Frames(1);
    took = lead.BaseHuman::Move({0.f, 0.f, 1.f});
  }
  ASSERT_TRUE(took);
  EXPECT_GT(glm::length(Agent("Lead").Velocity()), 0.1f);
  // Exactly one point, although Move was called several times: the refused calls publish nothing.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NEAR(glm::distance(moved[0], Agent("Lead").Destination()), 0.f, 0.05f);
  EXPECT_FLOAT_EQ(Agent("Lead").Speed(), 4.5f);
}

// Two walls make the paths from the south of the floor to z = 6 wind around both their ends: 6 corners or more.
TEST_F(BaseHumanTest, ALeadIsStoppedOnAPathOfMoreThanFiveCornersWhileAFollowerWalksIt) {
  // Wall A leaves its gap at the eastern end and wall B at the western one, so a path north has to
  // cross the floor between them. The modifiers of 8 and 6 bring both walkers from z = -2 and z =
  // 0 to z = 6 with the same offset.
  LoadLevel(Wall("A", -6.f, 1.9f, 3.f, 2.1f) + "," + Wall("B", -3.f, 3.9f, 6.f, 4.1f) + "," +
            Prisoner("Lead", {-2.f, 0.f, -2.f}, R"("IsLead": true, "_speedModifier": 8)") + "," +
            Prisoner("Follower", {-2.f, 0.f, 0.f}, R"("IsFree": true, "_speedModifier": 6)"));
  int published = 0;
  auto& l = MakeListener("Journal");
  BaseFollower::OnLeadMoved.Sub(&l, [&](const Vec3&) { ++published; });
  Frames(1);
  // The lead gets going first, so that only the length of the path can refuse his step.
  Player("Lead").SetDestination({0.f, 0.f, -2.f});
  // Both first walk along X, which keeps their Z and with it the point that the later step aims
  // at.
  Player("Follower").SetDestination({0.f, 0.f, 0.f});
  Frames(20);
  ASSERT_GT(glm::length(Agent("Lead").Velocity()), 0.1f);

  EXPECT_TRUE(Player("Follower").BaseHuman::Move({0.f, 0.f, 1.f}));
  ASSERT_GE(Agent("Follower").Corners().size(), 6u);
  EXPECT_FALSE(Agent("Follower").IsStopped());

  EXPECT_FALSE(Player("Lead").BaseHuman::Move({0.f, 0.f, 1.f}));
  // The long path is set before the lead is stopped on it, so its corners can still be counted.
  EXPECT_GE(Agent("Lead").Corners().size(), 6u);
  EXPECT_TRUE(Agent("Lead").IsStopped());
  // Nothing at all is published: the follower's step is taken but he does not lead, and the lead's
  // step is refused.
  EXPECT_EQ(published, 0);
  Frames(10);
  EXPECT_LT(glm::length(Agent("Lead").Velocity()), 1e-4f);
  EXPECT_GT(glm::length(Agent("Follower").Velocity()), 0.1f);
}

struct StopCase {
  bool gameOver;
  bool stopped;
};

class BaseHumanStop : public CharacterFixture, public ::testing::WithParamInterface<StopCase> {};

// The same stop is asked for in both cases. Once the game is over it must have no effect, so that
// a late request cannot halt a run to the finish.
TEST_P(BaseHumanStop, StopHoldsTheAgentOnItsPathUnlessTheGameIsOver) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, -8.f}, R"("IsFree": true)"));
  Frames(1);
  BasePlayer& runner = Player("Runner");
  // Without a path there is no end to have reached, so the answer is false and not true.
  EXPECT_FALSE(runner.AtEndOfPath()) << "no path";
  runner.SetDestination({0.f, 0.f, -2.f});
  Frames(10);
  GameManager::IsGameOver = GetParam().gameOver;
  runner.StopMovement();
  Frames(10);
  EXPECT_EQ(Agent("Runner").IsStopped(), GetParam().stopped);
  // Stopping only holds the agent: the path stays, so having a path does not mean that he is
  // moving.
  EXPECT_TRUE(Agent("Runner").HasPath());
  EXPECT_EQ(glm::length(Agent("Runner").Velocity()) > 0.1f, !GetParam().stopped);
  EXPECT_FALSE(runner.AtEndOfPath()) << "still about 5 units to go";

  // Holds in both cases: the stopped agent is released, and the one that never stopped stays free
  // to walk.
  runner.SetDestination({0.f, 0.f, -4.f});
  EXPECT_FALSE(Agent("Runner").IsStopped()) << "a new destination clears the stop";
}

INSTANTIATE_TEST_SUITE_P(GameOver, BaseHumanStop, ::testing::Values(StopCase{false, true}, StopCase{true, false}));

TEST_F(BaseHumanTest, TheEndOfAPathCountsOnlyWhileTheAgentStandsOnTheMesh) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, 0.f}, R"("IsFree": true)"));
  Frames(1);
  BasePlayer& runner = Player("Runner");
  runner.SetDestination({0.f, 0.f, 0.05f});
  ASSERT_TRUE(Agent("Runner").HasPath());
  EXPECT_TRUE(runner.AtEndOfPath()) << "0.05 to go, within the 0.1 slack";
  // Unloading the level removes the mesh under an agent that still counted as arrived a moment
  // before, so the mesh is the only thing that changes the answer.
  level_->GetComponent<Level>()->Unload();
  EXPECT_FALSE(Agent("Runner").IsOnMesh()) << "the level's mesh is gone";
  EXPECT_FALSE(runner.AtEndOfPath());
}

// The yaw, in degrees, of a model's world rotation.
float YawOf(engine::Transform& model) { return engine::Yaw(model.Rotation()); }

// Yaw 0 faces +Z, so walking towards -X means turning to -90 degrees. At 400 degrees per second a
// frame turns 6.67 degrees and the quarter turn takes about 14 frames, well within the 21 that
// run.
TEST_F(BaseHumanTest, AWalkingFreeHumanTurnsItsModelAt400DegreesPerSecondAndFeedsItsSpeed) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, 0.f}, R"("IsFree": true)") + "," + Prisoner("Caged", {3.f, 0.f, 0.f}));
  Frames(1);
  // Both walk towards -X: a quarter turn away from the direction their models face.
  Player("Runner").SetDestination({-4.f, 0.f, 0.f});
  Player("Caged").SetDestination({-1.f, 0.f, 0.f});
  Frames(1);
  EXPECT_NEAR(YawOf(Model("Runner")), -400.f * kFrame, 0.01f);
  EXPECT_FALSE(Agent("Runner").UpdateRotation()) << "the agent no longer turns the character itself";
  Frames(20);
  EXPECT_NEAR(YawOf(Model("Runner")), -90.f, 0.5f);
  EXPECT_NEAR(YawOf(Model("Caged")), 0.f, 1e-4f) << "a prisoner in a cell never turns";
  auto& animator = *InLevel("Runner/Model").GetComponent<engine::Animator>();
  // The speed is read before the frame because that is the value the animator receives during it.
  // Read afterwards, it would already include the frame's own change of velocity.
  const float speed = glm::length(Agent("Runner").Velocity());
  Frames(1);
  EXPECT_GT(animator.Number(BasePlayer::Speed), 0.1f);
  EXPECT_FLOAT_EQ(animator.Number(BasePlayer::Speed), speed) << "the speed the agent had when the frame began";
  // Waits for the walk to end, 120 frames at the most, then gives the animator's speed half a
  // second to fall to nearly zero.
  EXPECT_TRUE(FramesUntil([&] { return !Agent("Runner").HasPath(); }, 120));
  Frames(30);
  EXPECT_LT(animator.Number(BasePlayer::Speed), 0.01f);
}

// The lead stands at +X, a quarter turn to the right of where the follower's model faces, so the
// yaw grows to +90 at the same 400 degrees per second.
TEST_F(BaseHumanTest, AFreeFollowerAtRestFacesTheLead) {
  LoadLevel(Prisoner("Lead", {4.f, 0.f, 0.f}, R"("IsLead": true)") + "," +
            Prisoner("Follower", {0.f, 0.f, 0.f}, R"("IsFree": true)"));
  Frames(1);
  // The follower turns towards the published lead, so that has to be in place before his turning
  // means anything.
  ASSERT_EQ(BaseFollower::Lead.Value().Get(), &Player("Lead"));
  EXPECT_NEAR(YawOf(Model("Follower")), 400.f * kFrame, 0.01f);
  Frames(20);
  EXPECT_NEAR(YawOf(Model("Follower")), 90.f, 0.5f);
  EXPECT_NEAR(YawOf(Model("Lead")), 0.f, 1e-4f) << "the lead at rest has no one to face";
}

TEST_F(BaseHumanTest, DeathSwitchesOffAgentAndAnimatorAndTheModelStaysPinnedToTheGround) {
  LoadLevel(Prisoner("Runner", {0.f, 0.f, 0.f}, R"("IsFree": true)"));
  Frames(1);
  EXPECT_FLOAT_EQ(Model("Runner").LocalPosition().y, 0.f);
  BasePlayer& runner = Player("Runner");
  // The destination lies off to the side, so a living runner would begin to turn. The last check
  // relies on this.
  runner.SetDestination({-4.f, 0.f, 0.f});
  runner.Death();
  EXPECT_TRUE(runner.IsDead);
  EXPECT_FALSE(Agent("Runner").IsEnabled());
  EXPECT_FALSE(InLevel("Runner/Model").GetComponent<engine::Animator>()->IsEnabled());
  // Stands in for a falling animation that moves the model. Only the height is put back to 0 in
  // the frames that follow, while X and Z stay as they were set.
  Model("Runner").SetLocalPosition({0.2f, 0.7f, 0.1f});
  Frames(3);
  EXPECT_EQ(Model("Runner").LocalPosition(), Vec3(0.2f, 0.f, 0.1f));
  EXPECT_NEAR(YawOf(Model("Runner")), 0.f, 1e-4f) << "the dead do not turn";
}

}  // namespace
}  // namespace chartest
