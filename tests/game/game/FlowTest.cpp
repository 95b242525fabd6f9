#include "tests/game/game/PlayFixture.h"

using namespace playtest;

namespace {

using GameFlow = PlayFixture;

TEST_F(GameFlow, FromTheLastDeathToTheRestartedLevel) {
  Play();
  Tap();
  Seconds(3.f);
  auto& hud = At<GameOverlay>("Canvas/Hud");
  auto& lose = At<LoseOverlay>("Canvas/Lose");
  EXPECT_TRUE(!hud.IsHidden && hud.Owner().IsActiveSelf()) << "the level showed the HUD";
  EXPECT_EQ(At<engine::Label>("Canvas/Hud/LeadIn").Text(), "GO!") << "the lead-in of the started level";
  EXPECT_EQ(At<engine::Label>("Canvas/Hud/Timer").Text(), "00:45") << "beside the level's time";
  engine::SceneObject& first = Current().Owner();

  Kill(Player("Lead"));
  Seconds(0.4f);
  EXPECT_TRUE(hud.IsHidden);
  EXPECT_FALSE(GameManager::IsGameStarted.Value());
  Seconds(2.8f);
  EXPECT_FALSE(lose.Owner().IsActiveSelf());
  Seconds(0.2f);
  ASSERT_TRUE(!lose.IsHidden && lose.Owner().IsActiveSelf()) << "the lose screen, 3 s after the loss (0.3 s in)";

  journal.clear();
  Tap();  // the restart button
  // The old level, still there in that frame, took the start and began its intro; the new level's load allowed
  // movement again and the old level's intro ended with it.
  EXPECT_EQ(journal, (gametest::Journal{"started", "nomove", "move", "loaded Level_1", "lead Lead"}));
  EXPECT_NE(&Current().Owner(), &first);
  EXPECT_TRUE(lose.IsHidden);
  EXPECT_FALSE(hud.IsHidden);
  journal.clear();
  Seconds(3.f);
  EXPECT_TRUE(journal.empty()) << "no intro runs on";
  EXPECT_TRUE(GameManager::CanMovePlayer.Value());
  EXPECT_FALSE(GameManager::IsGameOver);
  EXPECT_FALSE(Camera("FinishCam").Owner().IsActiveSelf());
}

}  // namespace
