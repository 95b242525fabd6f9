/*
 * Checks the HUD overlay alone, in a small scene with a fill image, a timer and a level badge,
 * without a real level behind it. The tests publish the events a level would send and read the
 * result from the labels, the fill and the hidden flag. The countdown is stepped either by calling
 * UpdateTime directly or through the scheduler, where it must cancel itself at zero and be dropped
 * by a hide or a level load. The level's time has to be set before the load event, because the
 * load is what writes it to the timer.
 */
#include <string>

#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"
#include "src/ui/FinishScene.h"
#include "src/ui/GameOverlay.h"
#include "src/ui/LoseOverlay.h"
#include "tests/game/ui/UiFixture.h"

using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::GameOverlay;
using Client::Scripts::UI::LoseOverlay;

namespace {

struct FormatCase {
  int seconds;
  const char* text;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.seconds; }
};

class HudFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(HudFormat, ShowsMinutesAndSecondsWithoutHours) {
  EXPECT_EQ(GameOverlay::GetFormattedTime(GetParam().seconds), GetParam().text);
}

// Hours are dropped, so 3600 wraps round to 00:00. For -1 the minutes are 0 and the sign stays
// with the seconds.
INSTANTIATE_TEST_SUITE_P(Hud, HudFormat,
                         ::testing::Values(FormatCase{3, "00:03"}, FormatCase{59, "00:59"}, FormatCase{60, "01:00"},
                                           FormatCase{75, "01:15"}, FormatCase{3599, "59:59"},
                                           FormatCase{3600, "00:00"}, FormatCase{-1, "00:-01"}));

// A shown HUD with its fill image and timer label.
class Hud : public uitest::UiFixture {
 protected:
  // The fill of 0.7 and the "--" texts are values that no reset produces, so a test that later
  // reads 0 or a time knows the overlay wrote it.
  Hud() {
    Start(uitest::Scene(uitest::ScreenObject(
        "Hud",
        R"({"type": "GameOverlay", "isActiveOnStartup": true, "animOutDuration": 0.2,
            "_fillImage": "@Canvas/Hud/Fill:Image", "_timer": "@Canvas/Hud/Timer:Label",
            "_levelText": "@Canvas/Hud/Level:Label"})",
        true,
        R"({"name": "Fill", "components": [{"type": "Image", "fillAmount": 0.7}]},
           {"name": "Timer", "components": [{"type": "Label", "text": "--"}]},
           {"name": "Level", "components": [{"type": "Label", "text": "--"}]})")));
    Frames(1);
  }
  GameOverlay& Overlay() { return At<GameOverlay>("Canvas/Hud"); }
  std::string Text() { return At<engine::Label>("Canvas/Hud/Timer").Text(); }
  float Fill() { return At<engine::Image>("Canvas/Hud/Fill").FillAmount(); }
  // Counts GameOverlay::OnTimerEnd.
  int& CountTimerEnds() {
    // Returns the member, so the count goes on changing after the call; the listener stays
    // subscribed for the rest of the test.
    auto& l = MakeListener("TimerEnds");
    GameOverlay::OnTimerEnd.Sub(&l, [this] { ++timerEnds; });
    return timerEnds;
  }
  // Starts a countdown of `seconds`, stepped once a second through the scheduler as a timed level would.
  void DriveCountdown(int seconds) {
    // The time comes first, then the start, then the repetition, so the first scheduled step
    // already finds a running countdown with its time set.
    Overlay().SetTimeToEnd(seconds);
    Overlay().OnGameStart();
    InvokeHandler::InvokeRepeat(InvokeHandler::Callback(&Overlay(), &GameOverlay::UpdateTime), 1.0, 0,
                                &Overlay().Owner());
  }
  int timerEnds = 0;
};

TEST_F(Hud, IsTheInstanceAndResetsOnEveryLevelLoadWhileStayingShown) {
  EXPECT_EQ(GameOverlay::Instance.Get(), &Overlay());
  Overlay().SetTimeToEnd(75);
  LevelManager::OnLevelLoaded.Pub();
  EXPECT_EQ(Text(), "01:15") << "the level's time, before its lead-in";
  EXPECT_FLOAT_EQ(Fill(), 0.f);
  Frames(1);
  EXPECT_FALSE(Overlay().IsHidden);
  EXPECT_TRUE(Overlay().Owner().IsActiveSelf());
}

TEST_F(Hud, TheLevelBadgeShowsTheStoredLevelFromEveryLoadOn) {
  // Before the first load the badge still has the scene's text; the number is written by the load
  // and not when the overlay starts.
  EXPECT_EQ(At<engine::Label>("Canvas/Hud/Level").Text(), "--");
  for (int level : {1, 7, 12}) {
    Client::Scripts::PlayerData::Level(level);
    LevelManager::OnLevelLoaded.Pub();
    EXPECT_EQ(At<engine::Label>("Canvas/Hud/Level").Text(), "LEVEL " + std::to_string(level));
  }
}

TEST_F(Hud, TheEscapeHidesItForTheEndScreenAndTheNextLevelShowsItAgain) {
  // The escape hides the HUD directly, with no loss or finish published.
  Client::Scripts::UI::FinishScene::OnWin.Pub(3);
  EXPECT_TRUE(Overlay().IsHidden);
  Overlay().Show();
  Overlay().SetTimeToEnd(40);
  LevelManager::OnLevelLoaded.Pub();
  Frames(20);
  EXPECT_FALSE(Overlay().IsHidden);
  EXPECT_EQ(Text(), "00:40");
}

TEST_F(Hud, TheFirstLossHidesItAndEndsTheLevelALaterOneDoesNothing) {
  LoseOverlay::OnLose.Pub();
  EXPECT_TRUE(Overlay().IsHidden);
  EXPECT_TRUE(GameManager::IsGameOver);
  // IsHidden changes at once, but the object is switched off only after the 0.2 s of
  // animOutDuration have played.
  Seconds(0.2f);
  EXPECT_FALSE(Overlay().Owner().IsActiveSelf());
  // Shown again by hand, so that a second loss would have something to hide. It must not, because
  // the level is already over.
  Overlay().Show(0.f);
  Frames(1);
  LoseOverlay::OnLose.Pub();
  EXPECT_FALSE(Overlay().IsHidden) << "the level is over already";
}

TEST_F(Hud, AFinishAfterTheLevelEndedLeavesItShown) {
  // The same event is sent twice with just this flag changed between them, so the flag alone
  // decides whether a finish hides the HUD.
  GameManager::IsGameOver = true;
  GameManager::OnFinish.Pub(nullptr, engine::Vec3(0.f));
  EXPECT_FALSE(Overlay().IsHidden);
  GameManager::IsGameOver = false;
  GameManager::OnFinish.Pub(nullptr, engine::Vec3(0.f));
  EXPECT_TRUE(Overlay().IsHidden) << "a finish while the level runs hides it like a loss";
  EXPECT_TRUE(GameManager::IsGameOver);
}

TEST_F(Hud, TheCountdownLeadsInWithoutTouchingTheTimerThenFillsAndEndsOnce) {
  int& ends = CountTimerEnds();
  // Four seconds make each step a quarter of the fill, which gives 0.25, 0.5, 0.75 and 1.
  Overlay().SetTimeToEnd(4);
  LevelManager::OnLevelLoaded.Pub();
  std::vector<std::string> texts;
  for (int i = 0; i < 3; ++i) {
    // Called by hand with no scheduler, so each call is exactly one step. The first three use up
    // the lead-in that the load set up and leave the timer alone.
    Overlay().UpdateTime();
    texts.push_back(Text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"00:04", "00:04", "00:04"}));
  EXPECT_FLOAT_EQ(Fill(), 0.f) << "the lead-in does not fill";
  std::vector<float> fills;
  for (int i = 0; i < 4; ++i) {
    Overlay().UpdateTime();
    fills.push_back(Fill());
  }
  EXPECT_EQ(Text(), "00:00");
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(fills[i], 0.25f * (i + 1), 1e-5f) << i;
  EXPECT_EQ(ends, 1);
}

TEST_F(Hud, TheDrivenCountdownStopsItselfAtZero) {
  int& ends = CountTimerEnds();
  DriveCountdown(2);
  // Runs on past the end, so a repetition that did not cancel itself would have a chance to raise
  // the event again.
  Seconds(5.f);
  EXPECT_EQ(ends, 1) << "the step cancels its own repetition";
  EXPECT_EQ(Text(), "00:00");
}

struct StopCase {
  const char* name;
  void (*stop)(GameOverlay&);
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class HudCountdownStop : public Hud, public ::testing::WithParamInterface<StopCase> {};

// Stops a countdown halfway and lets the time run on: the timer must not change and its end must
// not be announced.
TEST_P(HudCountdownStop, DropsTheScheduledSteps) {
  int& ends = CountTimerEnds();
  DriveCountdown(2);
  Seconds(1.5f);
  GetParam().stop(Overlay());
  // Read after the stop and not before it, because a level load rewrites the timer itself.
  const std::string shown = Text();
  Seconds(3.f);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Text(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudCountdownStop,
    ::testing::Values(StopCase{"Hide", [](GameOverlay& hud) { hud.Hide(); }},
                      StopCase{"LevelLoad", [](GameOverlay&) { LevelManager::OnLevelLoaded.Pub(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
