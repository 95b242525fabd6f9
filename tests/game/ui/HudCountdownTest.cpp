// The HUD's countdown as the game drives it: the lead-in once the level is started, in its own label while the
// timer shows the level time, the level time, the loss when it runs out, and where it stops.
#include <string>
#include <vector>

#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/GameOverlay.h"
#include "src/ui/LoseOverlay.h"
#include "tests/game/game/PlayFixture.h"

using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::AudioManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::Managers::SoundType;
using Client::Scripts::UI::GameOverlay;
using Client::Scripts::UI::LoseOverlay;

namespace {

// The game with one level of 45 s; the HUD's labels are read once a second.
class Countdown : public playtest::PlayFixture {
 protected:
  std::string Text() { return At<engine::Label>("Canvas/Hud/Timer").Text(); }
  // The lead-in's figure; empty while it is not shown.
  std::string LeadIn() {
    // Whether the figure is shown is read from the label's active flag, since its text alone does
    // not tell.
    auto& label = At<engine::Label>("Canvas/Hud/LeadIn");
    return label.Owner().IsActiveSelf() ? label.Text() : "";
  }
  float Fill() { return At<engine::Image>("Canvas/Hud/Fill").FillAmount(); }
  GameOverlay& Hud() { return At<GameOverlay>("Canvas/Hud"); }
  // The lead-in and the timer at each of the next `n` whole seconds, as "lead-in|timer".
  std::vector<std::string> EachSecond(int n) {
    // Time advances before each reading, so the first entry is the state one second after the
    // call, not at the call.
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
      Seconds(1.f);
      texts.push_back(LeadIn() + "|" + Text());
    }
    return texts;
  }
  void StartLevel() {
    // Without the finish intro the level just waits for the tap, which is left to the test.
    Play({playtest::LevelOptions{.showFinishOnStart = false}});
    ASSERT_EQ(Text(), "00:45");
  }
  // The frames at which the clock ticked.
  std::vector<std::int64_t>& Ticks() {
    // Returns the member itself, so a test can hold the reference and watch it fill up. Call it
    // once per test, as each call subscribes again.
    auto& l = MakeListener("Ticks");
    AudioManager::OnSoundRequested.Sub(&l, [this](SoundType type) {
      if (type == SoundType::ClockTick) ticks.push_back(world.GetTime().frameCount);
    });
    return ticks;
  }
  // Frame numbers rather than times, so the spacing of the ticks can be compared exactly.
  std::vector<std::int64_t> ticks;
};

using Texts = std::vector<std::string>;

TEST_F(Countdown, WaitsForTheStartThenLeadsInApartFromTheLevelTimeThatCountsAfterIt) {
  StartLevel();
  Seconds(2.f);
  EXPECT_EQ(LeadIn() + "|" + Text(), "|00:45") << "not before the tap";
  Tap();
  EXPECT_EQ(LeadIn(), "3");
  // The lead-in takes three steps, 3 to 2 to 1 to GO!, while the timer stays at 00:45. The fourth
  // second is the first one taken off the level's time.
  EXPECT_EQ(EachSecond(5), (Texts{"2|00:45", "1|00:45", "GO!|00:45", "|00:44", "|00:43"}))
      << "the lead-in is not the level's time";
  EXPECT_NEAR(Fill(), 2.f / 45.f, 1e-5f);
}

TEST_F(Countdown, ALevelLoadedWhilePlayIsStartedLeadsInAtOnce) {
  StartLevel();
  Tap();
  // Half a second off the step, so steps left over from the old level would fall between the new
  // ones and show in the readings below.
  Seconds(5.5f);
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_EQ(LeadIn() + "|" + Text(), "3|00:45");
  EXPECT_FLOAT_EQ(Fill(), 0.f);
  EXPECT_EQ(EachSecond(4), (Texts{"2|00:45", "1|00:45", "GO!|00:45", "|00:44"})) << "one count, not two";
}

TEST_F(Countdown, TheClockTicksOnceASecondThroughItsLastTenSecondsAndNotBefore) {
  StartLevel();
  const auto& ticked = Ticks();
  Tap();
  // Three seconds of lead-in and 34 whole steps of the level leave 11 on the clock, half a second
  // before the step to 00:10.
  Seconds(3.f + 34.5f);
  ASSERT_EQ(Text(), "00:11");
  EXPECT_TRUE(ticked.empty());
  // Runs from 34.5 s to 45.5 s of level time, past the loss at 45 s, so a tick on 00:00 would be
  // counted as an eleventh.
  Seconds(11.f);
  ASSERT_EQ(std::count(journal.begin(), journal.end(), "lose"), 1);
  ASSERT_EQ(ticked.size(), 10u) << "00:10 to 00:01; 00:00 is the loss's";
  for (std::size_t i = 1; i < ticked.size(); ++i) EXPECT_EQ(ticked[i] - ticked[i - 1], 60) << i;
}

TEST_F(Countdown, RunningOutLosesTheLevelOnceWithTheClockLeftInSightButOutOfReach) {
  StartLevel();
  Tap();
  // 44 steps have run and 00:01 is showing; the loss is due on the next step, half a second away.
  Seconds(3.f + 44.5f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), 0);
  Seconds(1.f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), 1);
  EXPECT_EQ(Text(), "00:00");
  EXPECT_TRUE(GameManager::IsGameOver);
  EXPECT_FALSE(Hud().IsHidden) << "what lost the level stays in sight";
  // Hidden and interactable are separate states: the loss leaves the HUD drawn but turns off its
  // input until the next level.
  EXPECT_FALSE(Hud().CanvasGroup()->Interactable());
  Seconds(3.f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), 1);
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_TRUE(Hud().CanvasGroup()->Interactable()) << "the next level's HUD is in reach again";
  EXPECT_EQ(Text(), "00:45");
}

TEST_F(Countdown, TheLastTenSecondsTurnTheBackingAndPulseTheTimerUntilTheNextLevel) {
  StartLevel();
  // Both lambdas look the value up on each call, so they can be compared before and after a step.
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
  // The pulse is sampled 0.1 s, 0.6 s and 1.1 s after the step to 00:10: raised, back at rest, and
  // raised again by the step to 00:09.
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
  // A plain function pointer, so the cases can pass lambdas that capture nothing.
  void (*stop)(GameOverlay&);
  const char* shown;  // the label afterwards; empty: as it was
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class CountdownStop : public Countdown, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CountdownStop, NoStepRunsAfterIt) {
  StartLevel();
  Tap();
  // Three seconds of lead-in and one step of the level, so 00:44 is showing and a step is pending
  // when the countdown is stopped.
  Seconds(4.5f);
  GetParam().stop(Hud());
  const std::string shown = *GetParam().shown ? GetParam().shown : Text();
  // Longer than the 44 seconds left, so a countdown that survived would reach zero and add a loss
  // to the journal.
  Seconds(50.f);
  EXPECT_EQ(Text(), shown);
  // The Loss case publishes the loss itself, which accounts for the one entry expected there.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lose"), GetParam().name == std::string("Loss") ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Countdown, CountdownStop,
    ::testing::Values(StopCase{"Finish",
                               [](GameOverlay&) {
                                 // Set before the finish is announced, so the HUD takes it as the
                                 // end of a level already over and does not count it as a loss.
                                 GameManager::IsGameOver = true;
                                 GameManager::OnFinish.Pub(nullptr, engine::Vec3(0.f));
                               },
                               ""},
                      StopCase{"Loss", [](GameOverlay&) { LoseOverlay::OnLose.Pub(); }, ""},
                      StopCase{"Hide", [](GameOverlay& hud) { hud.Hide(0.f); }, ""},
                      StopCase{"LoadBeforeTheStart",
                               [](GameOverlay&) {
                                 // With the game no longer started, the loaded level waits for a
                                 // tap. Left started, the restart would begin a new lead-in at
                                 // once.
                                 GameManager::IsGameStarted.Value(false);
                                 LevelManager::RestartLevelRequest.Pub();
                               },
                               "00:45"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
