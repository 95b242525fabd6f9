// The guard: its sway, the chase a detection starts and what ends it, the catch, and the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/navigation/NavAgent.h"
#include "tests/game/guards/GuardFixture.h"

namespace guardtest {
namespace {

using BaseSecurityTest = GuardFixture;

// The largest turn, in degrees, that one frame may show: 400 degrees per second times the length
// of the frame.
constexpr float kTurnPerFrame = 400.f * kFrame;

// Only for guards built with an agent, which is the default of GuardSetup; the component is
// dereferenced without a check.
engine::NavAgent& AgentOf(engine::SceneObject& o) { return *o.GetComponent<engine::NavAgent>(); }

// Five detections are published before another frame runs, so the guard has to recognise the
// repeats from its own state and not from time having passed.
TEST_F(BaseSecurityTest, ManyDetectionsInOneFrameStartOneChase) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}) + "," + Inmate("Lead", {0.f, 0.f, 8.f}, R"("IsLead": true)"));
  Frames(1);
  // Taken after the first frame, so that routines the level starts by itself are in the baseline
  // and only the chase shows up in the difference.
  const std::size_t routines = world.RunningRoutines();
  for (int i = 0; i < 5; ++i) BaseSecurity::OnEnemyDetected.Pub(&Security("Guard"), &Player("Lead"));
  EXPECT_TRUE(Security("Guard").IsDetected());
  EXPECT_EQ(world.RunningRoutines(), routines + 1);
  Frames(20);
  EXPECT_GT(InLevel("Guard").GetTransform().Position().z, 1.f) << "it runs after him";
}

// The cone reports the lead on every frame he stands in it; the guard sounds the alert when the chase begins.
TEST_F(BaseSecurityTest, EachDetectionSoundsOneAlertHoweverLongTheLeadIsSeen) {
  // The lead stands 5 ahead in a cone 6 long, so the cone itself makes the detections; the test
  // publishes none.
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("length": 6)", "", true}) + "," +
            Inmate("Lead", {0.f, 0.f, 5.f}, R"("IsLead": true)"));
  const auto alerts = [&] { return std::count(journal.begin(), journal.end(), "sound Alert"); };
  Frames(10);
  ASSERT_TRUE(Security("Guard").IsDetected());
  // Shows that the cone did report him repeatedly; with a single detection, the single alert below
  // would prove nothing.
  EXPECT_GT(detections.size(), 5u);
  EXPECT_EQ(alerts(), 1);
  // The trap ends the chase and also keeps the cone from reporting him, so no new chase can start
  // until the flag is cleared. The journal is not cleared in between, so the second chase brings
  // the total to 2.
  Player("Lead").IsOnTrap = true;
  Frames(2);
  ASSERT_FALSE(Security("Guard").IsDetected());
  Player("Lead").IsOnTrap = false;
  Frames(5);
  EXPECT_TRUE(Security("Guard").IsDetected());
  EXPECT_EQ(alerts(), 2) << "seen again, a new chase";
}

// OnEnemyDetected is one channel shared by all guards, with the guard concerned as its first
// argument. B hears of A's detection too and must leave it alone: no chase, no path, no step.
TEST_F(BaseSecurityTest, ADetectionForOneGuardNeverMovesAnother) {
  LoadLevel(Guard("A", {-3.f, 0.f, 0.f}) + "," + Guard("B", {3.f, 0.f, 0.f}) + "," +
            Inmate("Lead", {0.f, 0.f, 8.f}, R"("IsLead": true)"));
  Frames(1);
  const Vec3 b = InLevel("B").GetTransform().Position();
  BaseSecurity::OnEnemyDetected.Pub(&Security("A"), &Player("Lead"));
  Frames(20);
  EXPECT_TRUE(Security("A").IsDetected());
  EXPECT_FALSE(Security("B").IsDetected());
  EXPECT_FALSE(AgentOf(InLevel("B")).HasPath());
  EXPECT_LT(glm::distance(InLevel("B").GetTransform().Position(), b), 1e-4f);
}

// One way for a lead to stop being catchable. The fixture is passed along because destroying him
// also needs a frame of its world.
struct EndCase {
  const char* name;
  std::function<void(GuardFixture&, BasePlayer&)> end;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ChaseEnd : public BaseSecurityTest, public ::testing::WithParamInterface<EndCase> {
 public:
  // Gone at the end of a frame, as destruction takes effect.
  void DestroyNow(engine::SceneObject& o) {
    world.Destroy(o);
    // A frame of zero length carries out the destruction without letting game time pass, so the
    // guard gains no movement from it.
    world.Frame(0.f);
  }
};

TEST_P(ChaseEnd, ALeadWhoCannotBeCaughtAnyMoreEndsTheChaseAndTheGuardStaysWhereItStopped) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("length": 6)", "", true}) + "," +
            Inmate("Lead", {0.f, 0.f, 5.f}, R"("IsLead": true)"));
  Frames(10);
  ASSERT_TRUE(Security("Guard").IsDetected());
  ASSERT_EQ(ConeLook("Guard"), "materials/cone_detected.json");
  // In the Destroyed case the reference passed here is dead once the call returns, so nothing
  // after it may look up or use the lead.
  GetParam().end(*this, Player("Lead"));
  Frames(1);
  EXPECT_FALSE(Security("Guard").IsDetected());
  EXPECT_EQ(ConeLook("Guard"), "materials/cone.json");
  EXPECT_TRUE(AgentOf(InLevel("Guard")).IsStopped());
  // Two frames let the guard come to rest before its position is noted; from there on it may not
  // drift by more than 0.001 in 30 frames.
  Frames(2);
  const Vec3 stopped = InLevel("Guard").GetTransform().Position();
  Frames(30);
  EXPECT_LT(glm::distance(InLevel("Guard").GetTransform().Position(), stopped), 1e-3f);
  EXPECT_TRUE(catches.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ChaseEnd,
    ::testing::Values(EndCase{"OnATrap", [](GuardFixture&, BasePlayer& lead) { lead.IsOnTrap = true; }},
                      EndCase{"Dead", [](GuardFixture&, BasePlayer& lead) { lead.IsDead = true; }},
                      EndCase{"Destroyed",
                              [](GuardFixture& f, BasePlayer& lead) {
                                // The cast holds because ChaseEnd's own test is what calls this
                                // function, passing itself as the fixture.
                                static_cast<ChaseEnd&>(f).DestroyNow(lead.Owner());
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The distance is kept as text because it is pasted into the guard's JSON as written.
struct ReachCase {
  const char* name;
  const char* distanceToCatch;
  bool caught;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class CatchReach : public BaseSecurityTest, public ::testing::WithParamInterface<ReachCase> {};

// A guard without an agent never closes in: the distance it is detected at decides.
TEST_P(CatchReach, TheCatchHappensAtADistanceOfAtMostDistanceToCatch) {
  const ReachCase& c = GetParam();
  // The guard starts far off and turned by 180 degrees, away from the lead, so its cone cannot
  // detect him before the test publishes the detection.
  LoadLevel(Guard("Guard", {4.f, 0.f, -8.f}, 180.f, {"", std::string(R"("_distanceToCatch": )") + c.distanceToCatch, false}) +
            "," + Inmate("Lead", {0.f, 0.f, 2.f}, R"("IsLead": true)"));
  Frames(1);
  const Vec3 lead = InLevel("Lead").GetTransform().Position();
  // Measured from where the lead stands after the first frame, not from the position in the
  // content, so the gap is exactly 2. The Equal case depends on that, hence the exact comparison
  // below. The guard keeps its heading and has its back to him.
  InLevel("Guard").GetTransform().SetPosition(lead - Vec3(0.f, 0.f, 2.f));
  ASSERT_EQ(glm::distance(InLevel("Guard").GetTransform().Position(), lead), 2.f);
  BaseSecurity::OnEnemyDetected.Pub(&Security("Guard"), &Player("Lead"));
  Frames(3);
  EXPECT_EQ(catches, c.caught ? gametest::Journal{"Lead"} : gametest::Journal{});
  EXPECT_EQ(Security("Guard").IsCatched(), c.caught);
}

// The limit is inclusive: at a distance of 2 a reach of 2 catches, while a reach of 1.999 does
// not.
INSTANTIATE_TEST_SUITE_P(Distances, CatchReach,
                         ::testing::Values(ReachCase{"Equal", "2", true}, ReachCase{"JustShort", "1.999", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseSecurityTest, ACatchStrikesStepsOntoTheAttackSpotFacingThePrisonerAndEndsTheGuardsWatch) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}) + "," +
            Inmate("Lead", {0.f, 0.f, 1.8f}, R"("IsLead": true, "CopsPosToAttack": "@Spot")") + "," +
            Inmate("Next", {4.f, 0.f, -6.f}, R"("IsFree": true)") + R"(, {"name": "Spot", "position": [1, 0, 3]})");
  // The wait ends with the first catch, so the lead's flags, the agent and the cone are checked
  // before any further frame is run. No detection is published: the cone has to find the lead 1.8
  // ahead.
  ASSERT_TRUE(FramesUntil([&] { return !catches.empty(); }, 30));
  BasePlayer& lead = Player("Lead");
  EXPECT_TRUE(lead.IsDead && lead.IsCatched);
  EXPECT_FALSE(AgentOf(InLevel("Guard")).IsEnabled());
  EXPECT_FALSE(InLevel("Guard/Cone").IsActiveSelf());
  Frames(1);
  EXPECT_EQ(InLevel("Guard/Model").GetComponent<engine::Animator>()->CurrentPose().clip, engine::Clip::Strike);
  // By now the step onto Spot at (1, 0, 3) must be over. The heading is compared with the lead's
  // AnimatorRotation, given as Euler angles, and not with the rotation of his object.
  Frames(62);
  const engine::Transform& guard = InLevel("Guard").GetTransform();
  EXPECT_LT(glm::distance(guard.Position(), Vec3(1.f, 0.f, 3.f)), 1e-3f);
  EXPECT_LT(engine::AngleBetween(guard.Rotation(), engine::EulerToQuat(lead.AnimatorRotation())), 0.1f);

  // Another lead right in front of it, seen or announced, is never caught.
  BasePlayer& next = Player("Next");
  next.SetLead();
  Place("Next", guard.Position() + guard.Forward() * 0.8f);
  BaseSecurity::OnEnemyDetected.Pub(&Security("Guard"), &next);
  Frames(30);
  EXPECT_EQ(catches, gametest::Journal{"Lead"});
  EXPECT_FALSE(next.IsDead);
}

// One guard is chasing and one is not, because the finish must reach both states.
TEST_F(BaseSecurityTest, AtTheFinishEveryGuardGivesWayToEverybody) {
  LoadLevel(Guard("Idle", {-3.f, 0.f, 0.f}) + "," + Guard("Chasing", {3.f, 0.f, 0.f}) + "," +
            Inmate("Lead", {0.f, 0.f, 8.f}, R"("IsLead": true)"));
  Frames(1);
  BaseSecurity::OnEnemyDetected.Pub(&Security("Chasing"), &Player("Lead"));
  GameManager::OnFinish.Pub(&Player("Lead"), Vec3(0.f, 0.f, 10.f));
  // The fixture creates agents with priority 0, so 99 can only come from the finish. No frame runs
  // after the publication, so the change has to be made while it is delivered.
  EXPECT_EQ(AgentOf(InLevel("Idle")).AvoidancePriority(), 99);
  EXPECT_EQ(AgentOf(InLevel("Chasing")).AvoidancePriority(), 99);
}

// The parameter is the JSON text of the guard's list of eases.
class GuardSway : public BaseSecurityTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuardSway, ACycleTurnsAtMostThreeDegreesAndEndsAtTheHeadingWhereItBegan) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 30.f, {"", std::string(R"("_easesTypes": )") + GetParam()}));
  const engine::Transform& guard = InLevel("Guard").GetTransform();
  // From 30 degrees the sway stays between 30 and 33, far from where a yaw wraps round, so plain
  // subtraction gives the angle turned.
  const float start = engine::Yaw(guard.LocalRotation());
  float most = 0.f, closestReturn = 3.f;
  for (int frame = 1; frame <= 270; ++frame) {
    Frames(1);
    const float away = engine::Yaw(guard.LocalRotation()) - start;
    EXPECT_GE(away, -1e-3f);
    EXPECT_LE(away, 3.f + 1e-3f);
    most = std::max(most, away);
    // The first 60 frames are left out because the guard is still near its starting heading then,
    // which would pass for a return.
    if (frame > 60) closestReturn = std::min(closestReturn, away);
  }
  // Both limits are needed: a guard that never swayed would fail this one, and one that swayed out
  // and stayed there would fail the next.
  EXPECT_GT(most, 2.9f);
  EXPECT_LT(closestReturn, 1e-3f) << "back at the start between two cycles";
}

// The empty list is what content may leave: the tweens' default ease serves.
INSTANTIATE_TEST_SUITE_P(Eases, GuardSway, ::testing::Values("[]", R"(["Linear"])", R"(["OutBounce", "InOutSine"])"));

// The lead stands straight behind the guard, which forces a half turn: 180 degrees at 400 per
// second take 0.45 s, long enough for frames at the full rate.
TEST_F(BaseSecurityTest, AChasingGuardTurnsTowardsItsPathAtFourHundredDegreesPerSecond) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}) + "," + Inmate("Lead", {0.f, 0.f, -7.f}, R"("IsLead": true)"));
  Frames(1);
  BaseSecurity::OnEnemyDetected.Pub(&Security("Guard"), &Player("Lead"));
  const engine::Transform& guard = InLevel("Guard").GetTransform();
  float fastest = 0.f;
  for (int i = 0; i < 40; ++i) {
    const engine::Quat before = guard.Rotation();
    Frames(1);
    const float turned = engine::AngleBetween(before, guard.Rotation());
    EXPECT_LE(turned, kTurnPerFrame + 0.01f);
    fastest = std::max(fastest, turned);
  }
  // The loop only sets an upper bound; this shows that the full rate is reached as well.
  EXPECT_NEAR(fastest, kTurnPerFrame, 0.01f);
  // Headings of 180 and -180 degrees are the same, so the sign is dropped before comparing.
  EXPECT_NEAR(std::abs(engine::Yaw(guard.Rotation())), 180.f, 3.f) << "it faces the lead behind it";
}

}  // namespace
}  // namespace guardtest
