// Followers walk halfway towards the lead's new destination, shifted by their own offsets, and stop three
// seconds after the lead's last step, or at once when the lead dies.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/characters/InmateFixture.h"

namespace chartest {
namespace {

// With both bounds equal, the step distance that a follower draws from the range is exactly 4,
// which makes the distances in the tests predictable.
constexpr const char* kStepFour = R"("_stepOffsetMin": 4, "_stepOffsetMax": 4)";

struct StepCase {
  const char* name;
  Vec3 toDestination;  // the lead's destination minus the follower's position
  bool follows;
};

// Runs the step test once per StepCase, with a newly built fixture each time.
class BaseFollowerStep : public InmateFixture, public ::testing::WithParamInterface<StepCase> {};

// The destination is placed relative to where the follower stands after the first frame, so only
// the length of `toDestination` decides whether he goes.
TEST_P(BaseFollowerStep, ADestinationBeyondTheStepDistanceSendsTheFollowerHalfwayPlusHisOffset) {
  LoadLevel(Inmate("Follower", {-1.f, 0.f, -6.f}, R"("IsFree": true)", kStepFour));
  Frames(1);
  const Vec3 at = InLevel("Follower").GetTransform().Position();
  // Subscribers are called within Pub itself: the path is checked right after it, with no frame in
  // between.
  BaseFollower::OnLeadMoved.Pub(at + GetParam().toDestination);
  ASSERT_EQ(Agent("Follower").HasPath(), GetParam().follows);
  // The cases within the distance end here, as there is no destination to compare.
  if (!GetParam().follows) return;
  // The offset is random, so the expected point uses the one this follower drew. For Diagonal, (4,
  // 0, 8) from him, it is (2, 0, 4) from his position plus that offset.
  const Vec3 expected = at + GetParam().toDestination / 2.f + Follower("Follower").RandomPos();
  EXPECT_NEAR(Agent("Follower").Destination().x, expected.x, 0.02f);
  EXPECT_NEAR(Agent("Follower").Destination().z, expected.z, 0.02f);
}

// The comparison is strict: at exactly 4 he stays, at 4.1 he goes. Diagonal is about 8.9 long and
// checks that both floor axes are halved.
INSTANTIATE_TEST_SUITE_P(Distances, BaseFollowerStep,
                         ::testing::Values(StepCase{"JustWithin", {0.f, 0.f, 3.9f}, false},
                                           StepCase{"Exactly", {0.f, 0.f, 4.f}, false},
                                           StepCase{"JustBeyond", {0.f, 0.f, 4.1f}, true},
                                           StepCase{"Diagonal", {4.f, 0.f, 8.f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using BaseFollowerTest = InmateFixture;

// All four stand more than 4 units from the published point, so distance excuses nobody, and
// whoever stays does so because of his role, his death or the finished game.
TEST_F(BaseFollowerTest, CagedDeadAndLeadingPlayersAndEveryoneAfterTheFinishIgnoreTheLeadsSteps) {
  LoadLevel(Inmate("Caged", {-3.f, 0.f, -6.f}, "", kStepFour) + "," +
            Inmate("Dead", {3.f, 0.f, -6.f}, R"("IsFree": true)", kStepFour) + "," +
            Inmate("Lead", {0.f, 0.f, -9.f}, R"("IsLead": true)", kStepFour) + "," +
            Inmate("Follower", {0.f, 0.f, -3.f}, R"("IsFree": true)", kStepFour));
  Frames(1);
  Player("Dead").Kill();
  const Vec3 far{0.f, 0.f, 8.f};
  // First everyone must ignore the step because the game is over. The same step is then repeated
  // with the flag cleared, which proves that the flag was what held the follower back.
  GameManager::IsGameOver = true;
  BaseFollower::OnLeadMoved.Pub(far);
  for (const char* who : {"Caged", "Lead", "Follower"}) EXPECT_FALSE(Agent(who).HasPath()) << who;
  GameManager::IsGameOver = false;
  BaseFollower::OnLeadMoved.Pub(far);
  for (const char* who : {"Caged", "Lead"}) EXPECT_FALSE(Agent(who).HasPath()) << who;
  // A dead player's agent is switched off, so that is checked in place of a path.
  EXPECT_FALSE(Agent("Dead").IsEnabled());
  EXPECT_TRUE(Agent("Follower").HasPath()) << "the one who may follow does";
}

// A new step has to restart the three-second wait. The second step comes 1 s after the first, so a
// stop counted from the first would fall due at 3 s and show at the first check, 3.9 s in.
TEST_F(BaseFollowerTest, TheFollowerStopsThreeSecondsAfterTheLastStepNotTheFirst) {
  LoadLevel(Inmate("Follower", {0.f, 0.f, -10.f}, R"("IsFree": true)", kStepFour));
  Frames(1);
  // At 1 unit per second he covers about 4 units in the whole test, while the second step alone
  // sends him more than 8 units away. Arriving early would leave no path to check at the end.
  Agent("Follower").SetSpeed(1.f);  // still on his way when the stop comes
  BaseFollower::OnLeadMoved.Pub({0.f, 0.f, 0.f});
  Frames(60);
  BaseFollower::OnLeadMoved.Pub({0.f, 0.f, 10.f});
  Frames(2 * 60 + 54);  // 3.9 s after the first step
  EXPECT_FALSE(Agent("Follower").IsStopped());
  Frames(12);  // 3.1 s after the second
  EXPECT_TRUE(Agent("Follower").IsStopped());
  EXPECT_TRUE(Agent("Follower").HasPath()) << "stopped on his way, path kept";
}

// The group holds still while the lead's death is shown, so that the next lead starts where he stood then.
TEST_F(BaseFollowerTest, FollowersHaltWhereTheyAreWhenTheLeadDiesAndNotWhenAFollowerDoes) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, -9.f}, R"("IsLead": true)", kStepFour) + "," +
            Inmate("Follower", {-2.f, 0.f, -10.f}, R"("IsFree": true)", kStepFour) + "," +
            Inmate("Other", {2.f, 0.f, -10.f}, R"("IsFree": true)", kStepFour));
  Frames(1);
  BaseFollower::OnLeadMoved.Pub({0.f, 0.f, 10.f});
  Frames(30);
  // The frame after this death gives a wrongly triggered halt the time to show.
  Player("Other").Kill();
  Frames(1);
  EXPECT_FALSE(Agent("Follower").IsStopped()) << "a follower's death halts nobody";
  Player("Lead").Kill();
  // No frame runs between the lead's death and this check: the halt comes with the announcement of
  // the death.
  EXPECT_TRUE(Agent("Follower").IsStopped());
  const Vec3 held = InLevel("Follower").GetTransform().Position();
  Frames(30);
  EXPECT_LT(glm::distance(InLevel("Follower").GetTransform().Position(), held), 0.01f);
  // No new lead is appointed here. Publishing a step is enough to lift the halt, whoever takes it.
  BaseFollower::OnLeadMoved.Pub({0.f, 0.f, 10.f});
  Frames(10);
  EXPECT_GT(glm::distance(InLevel("Follower").GetTransform().Position(), held), 0.1f) << "the next lead's steps set him going";
}

// The step published at the start asks for a stop 3 s later. The lead dies after 1 s and the
// follower takes over, so that old request must not catch him in his new role.
TEST_F(BaseFollowerTest, TheStopPendingWhenTheLeadDiesDoesNotHaltTheFollowerOnceHeLeads) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, -9.f}, R"("IsLead": true)", kStepFour) + "," +
            Inmate("Follower", {-2.f, 0.f, -10.f}, R"("IsFree": true)", kStepFour));
  Frames(1);
  BaseFollower::OnLeadMoved.Pub({0.f, 0.f, 10.f});
  Frames(60);
  Player("Lead").Kill();
  Player("Follower").SetLead();
  Player("Follower").Move({0.f, 1.f, 0.f});
  Agent("Follower").SetDestination({0.f, 0.f, 10.f});
  // 60 + 150 frames make 3.5 s since the follow step, half a second past the time its stop was
  // due.
  Frames(2 * 60 + 30);  // past the stop that his last follow step asked for
  EXPECT_FALSE(Agent("Follower").IsStopped());
}

// No step range is given here, so the default one of 3 to 5 applies, with offsets of up to 1
// either way on X and Z and no height. The values are there as soon as the level is loaded, before
// any frame.
TEST_F(BaseFollowerTest, EachFollowerDrawsHisOwnOffsetAndStepDistanceWithinTheirRanges) {
  std::string group;
  // The comma goes before every entry but the first, as the objects are joined into a JSON list.
  for (int i = 0; i < 8; ++i)
    group += (i ? "," : "") + Inmate("F" + std::to_string(i), {-4.f + static_cast<float>(i), 0.f, 0.f}, R"("IsFree": true)");
  LoadLevel(group);
  std::set<float> steps, xs;
  for (int i = 0; i < 8; ++i) {
    const BaseFollower& f = Follower("F" + std::to_string(i));
    EXPECT_GE(f.StepOffset(), 3.f);
    EXPECT_LE(f.StepOffset(), 5.f);
    EXPECT_LE(std::abs(f.RandomPos().x), 1.f);
    EXPECT_LE(std::abs(f.RandomPos().z), 1.f);
    EXPECT_EQ(f.RandomPos().y, 0.f);
    steps.insert(f.StepOffset());
    xs.insert(f.RandomPos().x);
  }
  // A set drops duplicates, so eight entries from eight followers mean that no two share a value.
  EXPECT_EQ(steps.size(), 8u);
  EXPECT_EQ(xs.size(), 8u);
}

}  // namespace
}  // namespace chartest
