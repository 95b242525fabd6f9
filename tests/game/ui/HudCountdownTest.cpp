// The HUD's countdown as the game drives it: the lead-in once the level is started, the level time, the loss
// when it runs out, and where it stops.
#include <string>
#include <vector>

#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/ui/GameOverlay.h"
#include "src/ui/LoseOverlay.h"
#include "tests/game/game/PlayFixture.h"

using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::GameOverlay;
using Client::Scripts::UI::LoseOverlay;

namespace {

// The game with one level of 45 s; the HUD's label is read once a second.
class Countdown : public playtest::PlayFixture {
 protected:
  std::string Text() { return At<engine::Label>("Canvas/Hud/Timer").Text(); }
  float Fill() { return At<engine::Image>("Canvas/Hud/Fill").FillAmount(); }
  GameOverlay& Hud() { return At<GameOverlay>("Canvas/Hud"); }
  // The label at each of the next `n` whole seconds.
  std::vector<std::string> EachSecond(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
      Seconds(1.f);
      texts.push_back(Text());
    }
    return texts;
  }
  void StartLevel() {
    Play({playtest::LevelOptions{.showFinishOnStart = false}});
    ASSERT_EQ(Text(), "00:03");
  }
};

TEST_F(Countdown, WaitsForTheStartThenLeadsInToStartAndCountsTheLevelTime) {
  StartLevel();
  Seconds(2.f);
  EXPECT_EQ(Text(), "00:03") << "not before the tap";
  Tap();
  using Texts = std::vector<std::string>;
  EXPECT_EQ(EachSecond(5), (Texts{"00:02", "00:01", "Start!", "00:44", "00:43"}));
  EXPECT_NEAR(Fill(), 2.f / 45.f, 1e-5f);
}

TEST_F(Countdown, ALevelLoadedWhilePlayIsStartedLeadsInAtOnce) {
  StartLevel();
  Tap();
  Seconds(5.5f);
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_EQ(Text(), "00:03");
  EXPECT_FLOAT_EQ(Fill(), 0.f);
  EXPECT_EQ(EachSecond(4), (std::vector<std::string>{"00:02", "00:01", "Start!", "00:44"})) << "one count, not two";
}

TEST_F(Countdown, RunningOutLosesTheLevelOnce) {
  StartLevel();
  Tap();
  Seconds(3.f + 44.5f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), 0);
  Seconds(1.f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), 1);
  EXPECT_EQ(Text(), "00:00");
  EXPECT_TRUE(Hud().IsHidden);
  Seconds(3.f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), 1);
}

TEST_F(Countdown, TheLastTenSecondsTurnTheBackingAndPulseTheTimerUntilTheNextLevel) {
  StartLevel();
  const auto backing = [this] { return At<engine::Image>("Canvas/Hud/Backing").Color(); };
  const auto scale = [this] { return At<engine::Label>("Canvas/Hud/Timer").GetTransform().LocalScale().x; };
  const engine::Vec4 calm = backing();
  Tap();
  Seconds(3.f + 34.f);
  ASSERT_EQ(Text(), "00:11");
  EXPECT_EQ(backing(), calm);
  EXPECT_FLOAT_EQ(scale(), 1.f);
  Seconds(1.f);
  ASSERT_EQ(Text(), "00:10");
  EXPECT_NE(backing(), calm);
  Seconds(0.1f);
  EXPECT_GT(scale(), 1.1f) << "a pulse on the step";
  Seconds(0.5f);
  EXPECT_NEAR(scale(), 1.f, 1e-4f) << "settled before the next step";
  Seconds(0.5f);
  EXPECT_GT(scale(), 1.1f) << "and one on every step";
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_EQ(backing(), calm);
  EXPECT_FLOAT_EQ(scale(), 1.f);
}

struct StopCase {
  const char* name;
  void (*stop)(GameOverlay&);
  const char* shown;  // the label afterwards; empty: as it was
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class CountdownStop : public Countdown, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CountdownStop, NoStepRunsAfterIt) {
  StartLevel();
  Tap();
  Seconds(4.5f);
  GetParam().stop(Hud());
  const std::string shown = *GetParam().shown ? GetParam().shown : Text();
  Seconds(50.f);
  EXPECT_EQ(Text(), shown);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), GetParam().name == std::string("Loss") ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Countdown, CountdownStop,
    ::testing::Values(StopCase{"Finish",
                               [](GameOverlay&) {
                                 GameManager::IsGameOver = true;
                                 GameManager::OnFinish.Pub(nullptr, engine::Vec3(0.f));
                               },
                               ""},
                      StopCase{"Loss", [](GameOverlay&) { LoseOverlay::OnLose.Pub(); }, ""},
                      StopCase{"Hide", [](GameOverlay& hud) { hud.Hide(0.f); }, ""},
                      StopCase{"LoadBeforeTheStart",
                               [](GameOverlay&) {
                                 GameManager::IsGameStarted.Value(false);
                                 LevelManager::RestartLevelRequest.Pub();
                               },
                               "00:03"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
