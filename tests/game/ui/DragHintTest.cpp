// The drag lesson: a hand that presses, drags from one point to the other and lifts, on the first level while play
// is started and movable, until the lead first moves.
#include <string>

#include "src/characters/BaseFollower.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerData.h"
#include "src/ui/DragHint.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using Client::Scripts::BaseFollower;
using Client::Scripts::PlayerData;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::UI::DragHint;
using engine::Vec3;

class Hint : public uitest::UiFixture {
 protected:
  Hint() {
    Start(uitest::Scene(uitest::ScreenObject(
        "Hint",
        R"({"type": "DragHint", "_hand": "@Canvas/Hint/Hand:Image", "_caption": "@Canvas/Hint/Caption:UIGroup",
            "_from": [0, -200, 0], "_to": [0, 100, 0], "_period": 2})",
        true,
        R"({"name": "Hand", "components": [{"type": "UIRect"}, {"type": "Image"}]},
           {"name": "Caption", "components": [{"type": "UIGroup"}, {"type": "Label", "text": "DRAG"}]})")));
    // Level 1 is the one that teaches; it is set after the scene starts, and HintQuiet replaces it
    // with the level of its case.
    PlayerData::Level(1);
  }
  float HandAlpha() { return At<engine::Image>("Canvas/Hint/Hand").Alpha(); }
  float CaptionAlpha() { return At<engine::UIGroup>("Canvas/Hint/Caption").Alpha(); }
  // The local height is used because it is on the same scale as _from and _to, from -200 at the
  // press to 100 at the end of the drag.
  float HandY() { return At<engine::Image>("Canvas/Hint/Hand").GetTransform().LocalPosition().y; }
  bool Teaching() { return At<DragHint>("Canvas/Hint").IsTeaching(); }
};

TEST_F(Hint, TheHandPressesDragsUpAndLiftsOverAndOver) {
  // This is the only switch the test sets, so movement and the game-over flag must already stand
  // at values that allow the lesson.
  GameManager::IsGameStarted.Value(true);
  Frames(1);
  EXPECT_TRUE(Teaching());
  EXPECT_EQ(CaptionAlpha(), 1.f);
  EXPECT_NEAR(HandY(), -200.f, 1e-3f) << "it starts at the press point";
  // With a period of 2 s, the waits land at about 0.4 s (pressed), 1.4 s (at the top), 1.8 s
  // (faded out) and 2.2 s, which is 0.2 s into the second round.
  Seconds(0.4f);  // pressed, at the start of the drag
  EXPECT_EQ(HandAlpha(), 1.f);
  EXPECT_LT(At<engine::Image>("Canvas/Hint/Hand").GetTransform().LocalScale().x, 1.f) << "pressed down";
  Seconds(1.f);  // the drag is over
  EXPECT_NEAR(HandY(), 100.f, 1e-3f);
  Seconds(0.4f);  // lifted
  EXPECT_EQ(HandAlpha(), 0.f);
  Seconds(0.4f);  // the next round has begun
  EXPECT_GT(HandAlpha(), 0.f);
  // A height below 0 shows that the hand went back towards the press point instead of staying at
  // 100.
  EXPECT_LT(HandY(), 0.f);
}

// Each case differs in one field from the state that teaches, which is level 1, started, movable
// and not over, so a failure points to the condition that was ignored.
struct QuietCase {
  const char* name;
  int level;
  bool started;
  bool canMove;
  bool gameOver;
};

class HintQuiet : public Hint, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(HintQuiet, NothingShowsOutsideTheFirstLevelsMovablePlay) {
  PlayerData::Level(GetParam().level);
  GameManager::IsGameStarted.Value(GetParam().started);
  GameManager::CanMovePlayer.Value(GetParam().canMove);
  GameManager::IsGameOver = GetParam().gameOver;
  // In a running lesson the hand is fully visible by 0.4 s, so an alpha of 0 after half a second
  // means hidden, not still fading in.
  Seconds(0.5f);
  EXPECT_FALSE(Teaching());
  EXPECT_EQ(HandAlpha(), 0.f);
  EXPECT_EQ(CaptionAlpha(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintQuiet,
                         ::testing::Values(QuietCase{"SecondLevel", 2, true, true, false},
                                           QuietCase{"NotStarted", 1, false, true, false},
                                           QuietCase{"InTheIntro", 1, true, false, false},
                                           QuietCase{"GameOver", 1, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hint, TheFirstMoveOfTheLeadEndsTheLessonForGood) {
  GameManager::IsGameStarted.Value(true);
  Seconds(0.5f);
  ASSERT_TRUE(Teaching());
  // The event is published directly, as the scene has no lead; the hint has to react to the event
  // alone.
  BaseFollower::OnLeadMoved.Pub(Vec3(1.f, 0.f, 2.f));
  Frames(1);
  EXPECT_FALSE(Teaching());
  EXPECT_EQ(HandAlpha(), 0.f);
  // Play is stopped and started again because a start is what begins the lesson, and a full second
  // gives it time to return if it could.
  GameManager::IsGameStarted.Value(false);
  GameManager::IsGameStarted.Value(true);
  Seconds(1.f);
  EXPECT_FALSE(Teaching()) << "a restart does not bring it back";
}

}  // namespace
