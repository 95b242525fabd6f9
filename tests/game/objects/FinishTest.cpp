// The finish rule, the count at the finish, boarding, catches after the finish, and the vehicle that no longer
// waits for prisoners who cannot come.
#include <gtest/gtest.h>

#include "src/guards/BaseSecurity.h"
#include "tests/game/objects/ExitFixture.h"

namespace objtest {
namespace {

using Client::Scripts::BaseSecurity;
using Client::Scripts::Managers::GameManager;
using Finish = ExitFixture;

// The lead and two free followers a little way down the yard.
const std::string kGroup = Inmate("Lead", {0.f, 0.f, 1.f}, R"("IsLead": true)") + ", " +
                           Inmate("Left", {-2.f, 0.f, 1.f}, R"("IsFree": true)") + ", " +
                           Inmate("Right", {2.f, 0.f, 1.f}, R"("IsFree": true)");

TEST_F(Finish, TheLeadWithTwoFollowersFinishesOnceAndAllThreeEscape) {
  LoadExit(kGroup);
  Place("Lead", kInFinish);
  EXPECT_TRUE(GameManager::IsGameOver);
  EXPECT_EQ(journal, gametest::Journal{"finish Lead"});
  // The lead and both followers are counted as soon as the finish fires, before anyone has
  // boarded.
  EXPECT_EQ(Vehicle().FreeAmount(), 3);
  EXPECT_EQ(Vehicle().FreeAmountOnStart(), 3);

  ASSERT_TRUE(UntilDeparture());
  // The whole journal is compared, so a second finish entry, a second win or a different order
  // would fail.
  EXPECT_EQ(journal, (gametest::Journal{"finish Lead", "sound Engine", "win 3"}))
      << "the followers ran through the finish too";
  Frames(1);
  EXPECT_TRUE(Gone("Lead") && Gone("Left") && Gone("Right")) << "aboard";
}

TEST_F(Finish, APrisonerWhoseBodyPartsEnterTooBoardsOnce) {
  // Each prisoner's pelvis collider (on Default) is watched too; set down in the volume, both enter at once.
  LoadExit(kGroup, Replaced(Exit("TransportHelicopter"), R"("_targetLayers": ["Player"])",
                            R"("_targetLayers": ["Player", "Default"])"));
  Place("Lead", kInFinish);
  Place("Left", kInVehicle);
  // Three were expected and Left has just been set down in the vehicle, so two are still awaited.
  // The win below still reports all three.
  EXPECT_EQ(Vehicle().FreeAmount(), 2);
  ASSERT_TRUE(UntilDeparture());
  Frames(1);
  EXPECT_EQ(journal, (gametest::Journal{"finish Lead", "sound Engine", "win 3"}));
  EXPECT_TRUE(Gone("Lead") && Gone("Left") && Gone("Right")) << "nobody left behind";
}

TEST_F(Finish, TheRunToPointIsTheVehiclesPointAtTheLeadsHeight) {
  // Deck adds up to x = 1 and z = 6 + 3 + 0.5 = 9.5 in the world. Its own height of 1.5 must not
  // appear in the published point, which takes the lead's height instead.
  LoadExit(kGroup, Replaced(Exit("TransportHelicopter", "", R"({"name": "Deck", "position": [1, 1.5, 0.5]})"),
                            "@Exit/Vehicle/Run", "@Exit/Vehicle/Deck"));
  Vec3 point{0.f};
  auto& l = MakeListener("Point");
  // Subscribed before the lead is placed, since the point is published during the frames that
  // Place runs.
  GameManager::OnFinish.Sub(&l, [&](Client::Scripts::BasePlayer*, Vec3 p) { point = p; });
  Place("Lead", kInFinish);
  const float leadY = Player("Lead").GetTransform().Position().y;
  // The point sways with the hovering helicopter.
  EXPECT_NEAR(point.x, 1.f, 0.2f);
  // Height gets a much tighter tolerance than x and z because it comes from the lead, not from the
  // swaying vehicle.
  EXPECT_NEAR(point.y, leadY, 1e-4f);
  EXPECT_NEAR(point.z, 9.5f, 0.2f);
}

struct NoFinishCase {
  const char* name;
  const char* who;
  bool dead;
  bool lost = false;  // the level is lost already (the countdown ran out, or the last lead died)
};
void PrintTo(const NoFinishCase& c, std::ostream* os) { *os << c.name; }

class FinishIgnores : public ExitFixture, public ::testing::WithParamInterface<NoFinishCase> {};

TEST_P(FinishIgnores, NoFinishAndTheVehicleKeepsWaiting) {
  // The stranger is a lead of his own whose colliders are all on a layer the finish does not watch.
  LoadExit(kGroup + ", " + Inmate("Stranger", {4.f, 0.f, 1.f}, R"("IsLead": true)", "", "Default"));
  if (GetParam().dead) Player(GetParam().who).IsDead = true;
  GameManager::IsGameOver = GetParam().lost;  // as the HUD marks a loss
  Place(GetParam().who, kInFinish);
  Frames(30);
  EXPECT_EQ(journal, gametest::Journal{});
  EXPECT_EQ(GameManager::IsGameOver, GetParam().lost);
  EXPECT_FALSE(Vehicle().IsDone());
}

INSTANTIATE_TEST_SUITE_P(Finish, FinishIgnores,
                         ::testing::Values(NoFinishCase{"AFollower", "Left", false},
                                           NoFinishCase{"ADeadLead", "Lead", true},
                                           NoFinishCase{"ALeadOnALayerItDoesNotWatch", "Stranger", false},
                                           NoFinishCase{"TheLeadOfALostLevel", "Lead", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Finish, ASecondLeadAfterTheFirstIsIgnored) {
  LoadExit(kGroup);
  Place("Lead", kInFinish);
  // Left becomes a lead when the game is already over, and x = 1 is inside the finish trigger,
  // which reaches 1.5 to each side. His entry must add nothing to the journal.
  Player("Left").IsLead = true;
  Place("Left", {1.f, 0.f, 6.f});
  EXPECT_EQ(journal, gametest::Journal{"finish Lead"});
}

TEST_F(Finish, ACatchAfterTheFinishLowersBothCountsAndTheOthersLeaveWithoutHim) {
  LoadExit(kGroup);
  Place("Lead", kInFinish);
  // The catch is published by hand, so no guard is needed in the level. The lead still stands in
  // the finish and has not boarded, so he comes off both the number awaited and the starting
  // number, and the win is 2.
  BaseSecurity::OnPlayerCatched.Pub(&Player("Lead"));
  EXPECT_EQ(Vehicle().FreeAmount(), 2);
  EXPECT_EQ(Vehicle().FreeAmountOnStart(), 2);
  ASSERT_TRUE(UntilDeparture());
  EXPECT_EQ(journal, (gametest::Journal{"finish Lead", "dead Lead", "sound Death", "sound Engine", "win 2"}));
  EXPECT_FALSE(Gone("Lead")) << "the caught lead stays where he fell";
}

TEST_F(Finish, ADeadBodyInTheVehicleIsNeitherCountedNorTakenAway) {
  LoadExit(kGroup + ", " + Inmate("Body", {-4.f, 0.f, 1.f}));
  Place("Lead", kInFinish);
  Player("Body").IsDead = true;
  // One unit to the side is still inside the boarding trigger. The count must stay at 3: a body
  // that boarded would use up a place meant for one of the group.
  Place("Body", kInVehicle + Vec3(1.f, 0.f, 0.f));
  EXPECT_EQ(Vehicle().FreeAmount(), 3);
  ASSERT_TRUE(UntilDeparture());
  Frames(1);
  EXPECT_FALSE(Gone("Body"));
  EXPECT_EQ(journal.back(), "win 3");
}

// Faults: the vehicle used to leave at once with a count of 0 when a prisoner entered before the finish, and
// to wait for ever for a prisoner who could not come.

TEST_F(Finish, APrisonerInTheVehicleBeforeTheFinishBoardsOnlyWithTheFinish) {
  LoadExit(kGroup);
  // Boarding before the finish must neither remove him nor send the vehicle off, even after ten
  // more frames.
  Place("Left", kInVehicle);
  Frames(10);
  EXPECT_FALSE(Vehicle().IsDone());
  EXPECT_FALSE(Gone("Left"));
  Place("Lead", kInFinish);
  // He entered the volume long ago and does not enter again, so the finish itself has to take in
  // whoever is already standing there.
  EXPECT_EQ(Vehicle().FreeAmount(), 2) << "he was standing in it: he is aboard";
  ASSERT_TRUE(UntilDeparture());
  EXPECT_EQ(journal, (gametest::Journal{"finish Lead", "sound Engine", "win 3"}));
}

TEST_F(Finish, AFollowerWalledInLeavesTheVehicleToGoWithThoseAboard) {
  // Four walls close off x 3.2 to 4.8 and z -8.8 to -7.2, with Shut in the middle at (4, -8). No
  // path leads out of it.
  const std::string cell = chartest::Wall("CellS", 3.f, -9.f, 5.f, -8.8f) + ", " + chartest::Wall("CellN", 3.f, -7.2f, 5.f, -7.f) +
                           ", " + chartest::Wall("CellW", 3.f, -8.8f, 3.2f, -7.2f) + ", " +
                           chartest::Wall("CellE", 4.8f, -8.8f, 5.f, -7.2f);
  LoadExit(cell + ", " + Inmate("Lead", {0.f, 0.f, 1.f}, R"("IsLead": true)") + ", " +
           Inmate("Shut", {4.f, 0.f, -8.f}, R"("IsFree": true)"));
  Place("Lead", kInFinish);
  ASSERT_TRUE(FramesUntil([this] { return Gone("Lead"); }, 5 * 60));
  // Taken once the lead is aboard. The vehicle must leave within a second of this, and the win
  // counts him alone.
  const auto aboard = world.GetTime().time;
  ASSERT_TRUE(UntilDeparture());
  EXPECT_LT(world.GetTime().time - aboard, 1.0) << "no safety time needed: he has no way out";
  EXPECT_EQ(journal, (gametest::Journal{"finish Lead", "sound Engine", "win 1"}));
}

TEST_F(Finish, AFollowerWhoNeverArrivesIsGivenUpAfterTheSafetyTimeSinceTheLastBoarding) {
  LoadExit(kGroup, Exit("TransportHelicopter", R"("_safetyTime": 2)"));
  Place("Lead", kInFinish);
  // One frame passes before Right is held, so he already has his path. He is a prisoner who could
  // come but doesn't, unlike the walled-in one, and therefore just the safety time ends the wait.
  Frames(1);
  Agent("Right").SetStopped(true);  // held where he is, his path kept
  double lastBoarding = 0.0;
  ASSERT_TRUE(FramesUntil([&] {
    // Updated on each frame while Left or Lead is still in the level, so it ends up at the last
    // frame before the later of the two vanished. That makes it about a frame early, which the
    // tolerance of 0.1 s absorbs.
    if (!Gone("Left") || !Gone("Lead")) lastBoarding = world.GetTime().time;
    return Vehicle().IsDone();
  }, 20 * 60));
  EXPECT_NEAR(world.GetTime().time - lastBoarding, 2.0, 0.1);
  EXPECT_EQ(journal, (gametest::Journal{"finish Lead", "sound Engine", "win 2"})) << "the escape count is those aboard";
}

}  // namespace
}  // namespace objtest
