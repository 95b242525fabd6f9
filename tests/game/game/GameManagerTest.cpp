/*
 * Checks who takes over when the lead dies, when a level counts as lost, and which objects a level
 * load switches on and off. Tests free or kill players or publish static events directly, and most
 * results are read from the fixture's journal, which must match the exact order of events.
 * IsGameOver is shared static state: once it is set, a later death or the end of the countdown
 * brings neither a successor nor a loss.
 */
#include "tests/game/game/PlayFixture.h"

using namespace playtest;

namespace {

// Who is freed, in order, and who dies before his turn; then the lead and each successor die in turn.
struct SuccessionCase {
  const char* name;
  std::vector<std::string> freed;      // SetFree calls, in order (a name may repeat)
  std::vector<std::string> diedEarly;  // queued players who die before the first death
  std::vector<std::string> leads;      // the successors, in order
  friend void PrintTo(const SuccessionCase& c, std::ostream* os) { *os << c.name; }
};

class GameManagerSuccession : public PlayFixture, public ::testing::WithParamInterface<SuccessionCase> {};

TEST_P(GameManagerSuccession, HandsTheLeadToTheLongestWaitingLivingPlayerThenDeclaresTheLoss) {
  Play();
  // The order of these calls is the order of succession.
  for (auto& name : GetParam().freed) Player(name).SetFree();
  // Sets the flag directly, so this death is not announced and leaves no "killed" entry in the
  // journal.
  for (auto& name : GetParam().diedEarly) Player(name).IsDead = true;
  std::string dying = "Lead";
  gametest::Journal expected;
  for (auto& next : GetParam().leads) {
    Kill(Player(dying));
    Seconds(0.4f);
    // The journal is not cleared between deaths, so the expected list grows by one hand-over each
    // time.
    expected.insert(expected.end(), {"killed", "lead " + next, "respawned"});
    EXPECT_EQ(journal, expected) << "after " << dying;
    EXPECT_TRUE(Player(next).IsLead);
    EXPECT_EQ(Level::Player(), &Player(next));
    EXPECT_EQ(Current().GetCurrentCamera()->FollowTarget(), &InLevel(next));
    dying = next;
  }
  Kill(Player(dying));
  Seconds(0.4f);
  expected.insert(expected.end(), {"killed", "lose", "stopped"});
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(GameManager::IsGameOver);
}

// A repeated SetFree neither adds a second turn nor moves the player back: A, A, B, A gives A,
// then B. In TheLeadQueued the lead stands in front of A, but he is the one who just died, so he
// is passed over. NobodyFreed skips the loop, and the first death is the loss.
INSTANTIATE_TEST_SUITE_P(
    GameManager, GameManagerSuccession,
    ::testing::Values(SuccessionCase{"InOrderOfRelease", {"A", "B", "C"}, {}, {"A", "B", "C"}},
                      SuccessionCase{"NobodyFreed", {}, {}, {}},
                      SuccessionCase{"FreedTwice", {"A", "A", "B", "A"}, {}, {"A", "B"}},
                      SuccessionCase{"DeadWhileQueued", {"A", "B"}, {"A"}, {"B"}},
                      SuccessionCase{"TheLeadQueued", {"Lead", "A"}, {}, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

using GameManagerLead = PlayFixture;

TEST_F(GameManagerLead, NothingChangesWhileALivingLeadRemains) {
  Play();
  Player("A").SetFree();
  // The event is published without a death, so the handler has to look at the lead's state and not
  // only at the event.
  BaseFollower::OnLeadKilled.Pub();
  EXPECT_EQ(journal, gametest::Journal{"killed"});
  EXPECT_FALSE(Player("A").IsLead);
}

TEST_F(GameManagerLead, ADeathAfterTheFinishHandsNothingOn) {
  Play();
  Player("A").SetFree();
  GameManager::IsGameOver = true;  // the finish reached
  GameManager::OnFinish.Pub(&Player("Lead"), engine::Vec3(0.f));
  Kill(Player("Lead"));
  Seconds(0.4f);
  EXPECT_EQ(journal, gametest::Journal{"killed"});
  EXPECT_FALSE(Player("A").IsLead);
}

TEST_F(GameManagerLead, TheCountdownEndingAfterTheFinishLosesNothing) {
  Play();
  GameManager::IsGameOver = true;  // the finish reached
  GameManager::OnFinish.Pub(&Player("Lead"), engine::Vec3(0.f));
  GameOverlay::OnTimerEnd.Pub();
  EXPECT_EQ(journal, gametest::Journal{});
}

TEST_F(GameManagerLead, TheCountdownEndLosesTheLevelOnceEvenWithALivingLead) {
  Play();
  LevelManager::RestartLevelRequest.Pub();  // a second subscription of the same handler replaces the first
  Frames(1);
  // Drops what the restart recorded; a handler called twice would then show as an extra entry.
  journal.clear();
  GameOverlay::OnTimerEnd.Pub();
  EXPECT_EQ(journal, (gametest::Journal{"lose", "stopped"}));
}

TEST_F(GameManagerLead, EveryLevelLoadSetsTheStartObjects) {
  Play({LevelOptions{}}, R"({"name": "GameManager", "children": [{"name": "Shown", "active": false}, {"name": "Gone"}],
      "components": [{"type": "GameManager", "_enableOnStart": ["@GameManager/Shown"],
                      "_disableOnStart": ["@GameManager/Gone"]}]})");
  engine::SceneObject* manager = world.Find("GameManager");
  EXPECT_TRUE(manager->FindChild("Shown")->IsActiveSelf());
  EXPECT_FALSE(manager->FindChild("Gone")->IsActiveSelf());
  // Undone by hand, so that only the second load can switch it on again, which it does within Pub.
  manager->FindChild("Shown")->SetActive(false);
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_TRUE(manager->FindChild("Shown")->IsActiveSelf());
}

TEST_F(GameManagerLead, EmptyAndDestroyedStartObjectsAreSkipped) {
  Play({LevelOptions{}}, R"({"name": "GameManager", "children": [{"name": "Shown", "active": false}, {"name": "Gone"},
      {"name": "Doomed"}],
      "components": [{"type": "GameManager", "_enableOnStart": [null, "@GameManager/Doomed", "@GameManager/Shown"],
                      "_disableOnStart": [null, "@GameManager/Doomed", "@GameManager/Gone"]}]})");
  engine::SceneObject* manager = world.Find("GameManager");
  EXPECT_TRUE(manager->FindChild("Shown")->IsActiveSelf());
  EXPECT_FALSE(manager->FindChild("Gone")->IsActiveSelf());
  // Doomed is listed in both arrays; the frame lets the destruction take effect, so the next load
  // meets references whose object is gone.
  world.Destroy(*manager->FindChild("Doomed"));
  Frames(1);
  // Both states are flipped, so the entries that follow the null and the destroyed one have to be
  // applied again.
  manager->FindChild("Shown")->SetActive(false);
  manager->FindChild("Gone")->SetActive(true);
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_TRUE(manager->FindChild("Shown")->IsActiveSelf());
  EXPECT_FALSE(manager->FindChild("Gone")->IsActiveSelf());
}

}  // namespace
