// The pause screen: the HUD's button stops play under it; resume gives play back as it was, restart asks for the
// level again, and the sound button asks for the switch and shows the state the audio manager announces.
#include <string>
#include <vector>

#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/PauseOverlay.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using Client::Scripts::Managers::AudioManager;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::PauseOverlay;

// A button object filling the band of the screen between the two heights (shares of the screen from the bottom).
std::string Band(const std::string& name, float low, float high, const std::string& children = "") {
  // The size is zero, so the anchors alone set the rectangle: full width, from `low` to `high`.
  // `children` is a comma-separated list of JSON objects and may be empty.
  return R"({"name": ")" + name + R"(", "components": [{"type": "UIRect", "anchorMin": [0, )" + std::to_string(low) +
         R"(, 0], "anchorMax": [1, )" + std::to_string(high) +
         R"(, 0], "size": [0, 0, 0]}, {"type": "Image"}, {"type": "Button"}], "children": [)" + children + "]}";
}

class Pause : public uitest::UiFixture {
 protected:
  Pause() {
    // The four bands do not overlap, so a tap at 0.95, 0.65, 0.45 or 0.25 hits the middle of one
    // button: pause, resume, restart or sound. The overlay finds its buttons and label by path, so
    // renaming an object means changing its reference as well.
    Start(uitest::Scene(
        Band("PauseButton", 0.9f, 1.f) + "," +
        uitest::ScreenObject("Pause", R"({"type": "PauseOverlay", "isActiveOnStartup": false, "animInDuration": 0.1,
            "animOutDuration": 0.1, "_pauseButton": "@Canvas/PauseButton:Button",
            "_resumeButton": "@Canvas/Pause/Resume:Button", "_restartButton": "@Canvas/Pause/Restart:Button",
            "_soundButton": "@Canvas/Pause/Sound:Button", "_soundText": "@Canvas/Pause/Sound/Text:Label"})",
                             false,
                             Band("Resume", 0.6f, 0.7f) + "," + Band("Restart", 0.4f, 0.5f) + "," +
                                 Band("Sound", 0.2f, 0.3f, R"({"name": "Text", "components": [{"type": "Label"}]})"))));
    Frames(1);
    // Subscribing after the start-up frame keeps anything announced during start-up out of the
    // journal.
    auto& l = MakeListener("Journal");
    LevelManager::RestartLevelRequest.Sub(&l, [this] { journal.push_back("restart"); });
    AudioManager::OnMuteToggleRequested.Sub(&l, [this] { journal.push_back("toggle"); });
  }
  // A tap at the height `share` of the screen.
  void TapAt(float share) {
    // Press and release each get a frame of their own, so the world sees the pointer down before
    // it goes up. Two frames have passed when this returns.
    auto& pointer = world.Get<engine::Pointer>();
    const engine::Vec2 at{pointer.ScreenSize().x * 0.5f, pointer.ScreenSize().y * share};
    pointer.Press(at);
    Frames(1);
    pointer.Release();
    Frames(1);
  }
  float TimeScale() { return world.GetTime().timeScale; }
  bool Shown() { return !At<PauseOverlay>("Canvas/Pause").IsHidden; }
  std::string SoundText() { return At<engine::Label>("Canvas/Pause/Sound/Text").Text(); }

  std::vector<std::string> journal;
};

struct ResumeCase {
  const char* name;
  float timeScale;  // before the pause
  // Whether steering was allowed before the pause; resume must bring back this value, not simply
  // true.
  bool couldMove;
};

class PauseResume : public Pause, public ::testing::WithParamInterface<ResumeCase> {};

// The three cases rule out fixed values on resume: setting the time scale to 1 would fail for
// SlowMotion at 0.5, and allowing movement would fail for InAnIntro.
TEST_P(PauseResume, ThePauseButtonStopsPlayAndResumeRestoresItAsItWas) {
  world.GetTime().timeScale = GetParam().timeScale;
  GameManager::CanMovePlayer.Value(GetParam().couldMove);
  TapAt(0.95f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_FALSE(GameManager::CanMovePlayer.Value()) << "no steering under the pause screen";
  // 30 frames are 0.5 s, well past the 0.1 s in animation, and they run with the time scale at 0.
  Frames(30);
  EXPECT_TRUE(Shown()) << "it shows on unscaled time";

  TapAt(0.65f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TimeScale(), GetParam().timeScale);
  EXPECT_EQ(GameManager::CanMovePlayer.Value(), GetParam().couldMove);
  EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(Before, PauseResume,
                         ::testing::Values(ResumeCase{"Playing", 1.f, true}, ResumeCase{"InAnIntro", 1.f, false},
                                           ResumeCase{"SlowMotion", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pause, RestartResumesFirstThenRequestsTheLevelAgain) {
  TapAt(0.95f);
  auto& l = MakeListener("Order");
  // The fixture's handler subscribed earlier and runs first, hence "restart" before this entry.
  // The handler reads the time scale and the steering flag at the moment of the request, so it
  // records "still paused" if the request goes out before play is given back.
  LevelManager::RestartLevelRequest.Sub(&l, [this] {
    journal.push_back(TimeScale() == 1.f && GameManager::CanMovePlayer.Value() ? "resumed" : "still paused");
  });
  TapAt(0.45f);
  EXPECT_EQ(journal, (std::vector<std::string>{"restart", "resumed"}));
  EXPECT_FALSE(Shown());
}

TEST_F(Pause, TheSoundButtonAsksForTheSwitchAndItsLabelFollowsTheAnnouncedState) {
  // The label already has its text although the screen has not been shown yet.
  EXPECT_EQ(SoundText(), "SOUND: ON");
  TapAt(0.95f);
  TapAt(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"toggle"}));
  EXPECT_EQ(SoundText(), "SOUND: ON") << "the label waits for the audio manager";
  // The test plays the audio manager's part, since the scene has none: the tap leaves just a
  // request in the journal, and the label changes when the muted value is set here.
  AudioManager::Muted.Value(true);
  EXPECT_EQ(SoundText(), "SOUND: OFF");
  AudioManager::Muted.Value(false);
  EXPECT_EQ(SoundText(), "SOUND: ON");
  EXPECT_TRUE(Shown()) << "switching the sound keeps the pause";
}

// The taps fall where the three buttons of the inactive screen would be. The pause button's band
// is left out, because a tap there would open the screen.
TEST_F(Pause, ButtonsOfAHiddenScreenDoNothing) {
  TapAt(0.65f);
  TapAt(0.45f);
  TapAt(0.25f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(TimeScale(), 1.f);
}

}  // namespace
