// The pause screen: the HUD's button (or its keys, P and Escape) stops play under it, but only once play has
// started; resume (or P) gives play back as it was, restart asks for the level again, Escape asks to quit, and the
// sound button asks for the switch and shows the state the audio manager announces.
#include <string>
#include <vector>

#include "engine/input/Keyboard.h"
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

// A button object filling the band of the screen between the two heights (shares of the screen from the bottom),
// clicked by `keys` too (a JSON list); with `pointer` false, by them alone.
std::string Band(const std::string& name, float low, float high, const std::string& children = "",
                 const std::string& keys = "[]", bool pointer = true) {
  // The size of zero makes the rectangle exactly the space between its anchors: the full width,
  // from `low` to `high`. `children` and `keys` are pasted in as raw JSON, so the defaults have to
  // be an empty text and an empty list.
  return R"({"name": ")" + name + R"(", "components": [{"type": "UIRect", "anchorMin": [0, )" + std::to_string(low) +
         R"(, 0], "anchorMax": [1, )" + std::to_string(high) + R"(, 0], "size": [0, 0, 0]}, {"type": "Image",
         "pointerTarget": )" + (pointer ? "true" : "false") + R"(}, {"type": "Button", "keys": )" + keys +
         R"(}], "children": [)" + children + "]}";
}

class Pause : public uitest::UiFixture {
 protected:
  // With `started`, play starts once the screens are up.
  explicit Pause(bool started = true) {
    // P and Escape are each bound twice: P to the pause button and to resume, Escape to the pause
    // button and to quit. Which one answers depends on whether the screen is up. The bands do not
    // overlap, so a tap in the middle of one, such as 0.65 for resume between 0.6 and 0.7, reaches
    // that button alone. Quit takes no pointer and answers to its key only.
    Start(uitest::Scene(
        Band("PauseButton", 0.9f, 1.f, "", R"(["p", "escape"])") + "," +
        uitest::ScreenObject("Pause", R"({"type": "PauseOverlay", "isActiveOnStartup": false, "animInDuration": 0.1,
            "animOutDuration": 0.1, "_pauseButton": "@Canvas/PauseButton:Button",
            "_resumeButton": "@Canvas/Pause/Resume:Button", "_restartButton": "@Canvas/Pause/Restart:Button",
            "_soundButton": "@Canvas/Pause/Sound:Button", "_soundText": "@Canvas/Pause/Sound/Text:Label",
            "_quitButton": "@Canvas/Pause/Quit:Button"})",
                             false,
                             Band("Resume", 0.6f, 0.7f, "", R"(["p"])") + "," + Band("Restart", 0.4f, 0.5f) + "," +
                                 Band("Sound", 0.2f, 0.3f, R"({"name": "Text", "components": [{"type": "Label"}]})") +
                                 "," + Band("Quit", 0.f, 0.1f, "", R"(["escape"])", false))));
    Frames(1);
    if (started) GameManager::IsGameStarted.Value(true);
    auto& l = MakeListener("Journal");
    LevelManager::RestartLevelRequest.Sub(&l, [this] { journal.push_back("restart"); });
    AudioManager::OnMuteToggleRequested.Sub(&l, [this] { journal.push_back("toggle"); });
  }
  // A tap at the height `share` of the screen.
  void TapAt(float share) {
    // The bands span the whole width, so the middle of the screen is inside each of them and only
    // the height picks the button. Press and release fall in separate frames, as in a real tap.
    auto& pointer = world.Get<engine::Pointer>();
    const engine::Vec2 at{pointer.ScreenSize().x * 0.5f, pointer.ScreenSize().y * share};
    pointer.Press(at);
    Frames(1);
    pointer.Release();
    Frames(1);
  }
  // A press of `key`, let go a frame later, and the 0.1 s of the screen's animation.
  void Key(engine::Key key) {
    // Waiting out the 0.1 s animation lets the next key meet a screen that has finished moving in
    // or out.
    auto& keys = world.Get<engine::Keyboard>();
    keys.Press(key);
    Frames(1);
    keys.Release(key);
    Seconds(0.1f);
  }
  float TimeScale() { return world.GetTime().timeScale; }
  // Reads the flag, which turns at the call, so it needs no wait for the animation.
  bool Shown() { return !At<PauseOverlay>("Canvas/Pause").IsHidden; }
  std::string SoundText() { return At<engine::Label>("Canvas/Pause/Sound/Text").Text(); }

  std::vector<std::string> journal;
};

// The state a pause must give back. The cases include values other than full speed and free
// movement, so a resume that simply set 1 and true would fail.
struct ResumeCase {
  const char* name;
  float timeScale;  // before the pause
  bool couldMove;
};

class PauseResume : public Pause, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(PauseResume, ThePauseButtonStopsPlayAndResumeRestoresItAsItWas) {
  world.GetTime().timeScale = GetParam().timeScale;
  GameManager::CanMovePlayer.Value(GetParam().couldMove);
  TapAt(0.95f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_FALSE(GameManager::CanMovePlayer.Value()) << "no steering under the pause screen";
  // Time scale is 0 here, so these frames pass only on unscaled time.
  Frames(30);
  EXPECT_TRUE(Shown()) << "it shows on unscaled time";

  TapAt(0.65f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TimeScale(), GetParam().timeScale);
  EXPECT_EQ(GameManager::CanMovePlayer.Value(), GetParam().couldMove);
  // Pausing and resuming must ask neither for a restart nor for the sound switch.
  EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(Before, PauseResume,
                         ::testing::Values(ResumeCase{"Playing", 1.f, true}, ResumeCase{"InAnIntro", 1.f, false},
                                           ResumeCase{"SlowMotion", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pause, RestartResumesFirstThenRequestsTheLevelAgain) {
  TapAt(0.95f);
  // This second listener is called after the fixture's own, which gives the expected order
  // "restart", "resumed". It reads the time scale and the movement flag from inside the request,
  // so it proves that play was given back before the level was asked for, not just by the end of
  // the tap.
  auto& l = MakeListener("Order");
  LevelManager::RestartLevelRequest.Sub(&l, [this] {
    journal.push_back(TimeScale() == 1.f && GameManager::CanMovePlayer.Value() ? "resumed" : "still paused");
  });
  TapAt(0.45f);
  EXPECT_EQ(journal, (std::vector<std::string>{"restart", "resumed"}));
  EXPECT_FALSE(Shown());
}

TEST_F(Pause, TheSoundButtonAsksForTheSwitchAndItsLabelFollowsTheAnnouncedState) {
  EXPECT_EQ(SoundText(), "SOUND: ON");
  TapAt(0.95f);
  TapAt(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"toggle"}));
  EXPECT_EQ(SoundText(), "SOUND: ON") << "the label waits for the audio manager";
  // The test plays the part of the audio manager: the tap only sends a request, and the label
  // changes when Muted does.
  AudioManager::Muted.Value(true);
  EXPECT_EQ(SoundText(), "SOUND: OFF");
  AudioManager::Muted.Value(false);
  EXPECT_EQ(SoundText(), "SOUND: ON");
  EXPECT_TRUE(Shown()) << "switching the sound keeps the pause";
}

// The taps hit the resume, restart and sound bands while the screen is down. An empty journal and
// a time scale of 1 show that none of them answered.
TEST_F(Pause, ButtonsOfAHiddenScreenDoNothing) {
  TapAt(0.65f);
  TapAt(0.45f);
  TapAt(0.25f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(TimeScale(), 1.f);
}

class PauseOnStartScreen : public Pause {
 protected:
  // Leaves play not started, so each test sets IsGameStarted itself.
  PauseOnStartScreen() : Pause(false) {}
};

// Goes through three phases: before play, during play and after it stops. Outside play the pause
// button's object is inactive, and that must silence its keys as well as its taps.
TEST_F(PauseOnStartScreen, ThePauseButtonShowsOnlyWhilePlayIsStarted) {
  auto& button = At<engine::Button>("Canvas/PauseButton");
  EXPECT_FALSE(button.Owner().IsActiveSelf()) << "no pause button on the start screen";
  TapAt(0.95f);
  Key(engine::Key::P);
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TimeScale(), 1.f);
  // Escape also belongs to the quit button, which must stay silent while its screen is down.
  EXPECT_FALSE(PauseOverlay::IsQuitRequested.Value());

  GameManager::IsGameStarted.Value(true);
  EXPECT_TRUE(button.Owner().IsActiveSelf());
  Key(engine::Key::P);
  EXPECT_TRUE(Shown());
  Key(engine::Key::P);
  EXPECT_FALSE(Shown());

  // The screen was closed just before, so Escape could only open it again through the pause
  // button, which has now gone.
  GameManager::IsGameStarted.Value(false);
  EXPECT_FALSE(button.Owner().IsActiveSelf()) << "nor behind an end screen";
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown());
}

struct KeysCase {
  const char* name;
  std::vector<engine::Key> keys;
  std::string after;  // after each key: 'P' paused, '-' playing, 'Q' paused with a quit asked for
  friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }
};

class PauseKeys : public Pause, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(PauseKeys, PAndEscapePauseAsTheButtonDoesPResumesAndEscapeOnTheScreenQuits) {
  std::string seen;
  for (engine::Key key : GetParam().keys) {
    Key(key);
    // The quit is tested first because the pause screen is still up when it is asked for; the
    // other order would record 'P'. For P then Escape, the first key gives 'P' and the second 'Q',
    // so `seen` is "PQ".
    seen += PauseOverlay::IsQuitRequested.Value() ? 'Q' : Shown() ? 'P' : '-';
    // The clock must agree with the screen after each key, also while a quit is asked for.
    EXPECT_EQ(TimeScale(), Shown() ? 0.f : 1.f);
  }
  EXPECT_EQ(seen, GetParam().after);
  EXPECT_TRUE(journal.empty());
}

// Three presses of P end paused again, which shows that a resume leaves the pause button's key
// working. M and W are bound to nothing here and must leave play running.
INSTANTIATE_TEST_SUITE_P(
    Keys, PauseKeys,
    ::testing::Values(KeysCase{"PThenP", {engine::Key::P, engine::Key::P, engine::Key::P}, "P-P"},
                      KeysCase{"EscapeThenP", {engine::Key::Escape, engine::Key::P}, "P-"},
                      KeysCase{"PThenEscape", {engine::Key::P, engine::Key::Escape}, "PQ"},
                      KeysCase{"EscapeThenEscape", {engine::Key::Escape, engine::Key::Escape}, "PQ"},
                      KeysCase{"OtherKeys", {engine::Key::M, engine::Key::W}, "--"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
