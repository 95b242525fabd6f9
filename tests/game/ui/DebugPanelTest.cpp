// The debug panel: its frame-rate readout every 10 frames, its kill and next-level buttons, and its switch.
#include <cstdio>
#include <string>

#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/ui/DebugPanel.h"
#include "tests/game/ui/UiFixture.h"

using Client::Scripts::BasePlayer;
using Client::Scripts::Level;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::DebugPanel;

namespace {

// A button over one half of the screen, from `left` to `right` (fractions of its width).
std::string HalfButton(const std::string& name, float left, float right) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "UIRect", "anchorMin": [)" + std::to_string(left) +
         R"(, 0, 0], "anchorMax": [)" + std::to_string(right) +
         R"(, 1, 0], "size": [0, 0, 0]}, {"type": "Image"}, {"type": "Button"}]})";
}

// The panel with its kill button on the left half of the screen and its next button on the right, and a bare
// level (no floor, no cameras) whose lead has no body.
std::string PanelScene(bool shownOnStartup) {
  const std::string panel = uitest::ScreenObject(
      "Debug",
      std::string(R"({"type": "DebugPanel", "isActiveOnStartup": )") + (shownOnStartup ? "true" : "false") +
          R"(, "_deathButton": "@Canvas/Debug/Kill:Button", "_nextButton": "@Canvas/Debug/Next:Button",
             "_fpsText": "@Canvas/Debug/Fps:Label"})",
      true,
      HalfButton("Kill", 0.f, 0.5f) + "," + HalfButton("Next", 0.5f, 1.f) +
          R"(, {"name": "Fps", "components": [{"type": "Label", "pointerTarget": false}]})");
  const std::string level = R"({"name": "Level_1", "components": [{"type": "Level", "_showFinishOnStart": false,
      "_leadPlayer": "@Level_1/Lead:BasePlayer"}], "children": [
      {"name": "Lead", "components": [{"type": "BasePlayer", "IsLead": true}]}]})";
  return uitest::Scene(panel, level);
}

class Panel : public uitest::UiFixture {
 protected:
  explicit Panel(bool shownOnStartup = true) {
    Start(PanelScene(shownOnStartup));
    auto& l = MakeListener("Journal");
    GameManager::IsGameStarted.Sub(&l, [this](bool on) { journal.push_back(on ? "started" : "stopped"); });
    LevelManager::NextLevelRequest.Sub(&l, [this] { journal.push_back("next"); });
  }
  DebugPanel& Debug() { return At<DebugPanel>("Canvas/Debug"); }
  std::string Readout() { return At<engine::Label>("Canvas/Debug/Fps").Text(); }
  // A tap at the middle of the left (kill) or right (next) half of the screen.
  void TapAt(float x) {
    auto& pointer = world.Get<engine::Pointer>();
    pointer.Press({pointer.ScreenSize().x * x, pointer.ScreenSize().y * 0.5f});
    Frames(1);
    pointer.Release();
    Frames(1);
  }
  void TapKill() { TapAt(0.25f); }
  void TapNext() { TapAt(0.75f); }

  gametest::Journal journal;
};

struct ReadoutCase {
  const char* name;
  float frameTime;  // unscaled seconds
  float timeScale;
  int current;      // the first line, or one less after truncation
  int average;      // the second line, likewise
};

class PanelReadout : public Panel, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(PanelReadout, ShowsThisFramesRateAndTheAverageSinceStartOnFramesThatAreMultiplesOf10) {
  const ReadoutCase& c = GetParam();
  world.GetTime().timeScale = c.timeScale;
  for (int i = 0; i < 10; ++i) world.Frame(c.frameTime);
  int current = -1, average = -1;
  ASSERT_EQ(std::sscanf(Readout().c_str(), "FPS: %d\nAvg: %d", &current, &average), 2) << Readout();
  EXPECT_EQ(Readout(), "FPS: " + std::to_string(current) + "\nAvg: " + std::to_string(average));
  EXPECT_TRUE(current == c.current || current == c.current - 1) << current;
  EXPECT_TRUE(average == c.average || average == c.average - 1) << average;

  At<engine::Label>("Canvas/Debug/Fps").SetText("kept");
  for (int i = 11; i < 20; ++i) world.Frame(c.frameTime);
  EXPECT_EQ(Readout(), "kept");
  world.Frame(c.frameTime);
  EXPECT_NE(Readout(), "kept") << "frame 20";
}

// A frame of no time, or a run whose clock has not moved, has no rate: it shows 0.
INSTANTIATE_TEST_SUITE_P(Clocks, PanelReadout,
                         ::testing::Values(ReadoutCase{"Steady60", 1.f / 60.f, 1.f, 60, 60},
                                           ReadoutCase{"Steady30", 1.f / 30.f, 1.f, 30, 30},
                                           ReadoutCase{"TimeStopped", 1.f / 60.f, 0.f, 60, 0},
                                           ReadoutCase{"NoFrameTime", 0.f, 1.f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NextCase {
  const char* name;
  bool started;
};

class PanelNext : public Panel, public ::testing::WithParamInterface<NextCase> {};

TEST_P(PanelNext, TheNextButtonStartsPlayBeforeRequestingTheNextLevel) {
  GameManager::IsGameStarted.Value(GetParam().started);
  Frames(1);
  journal.clear();
  TapNext();
  EXPECT_EQ(journal, (gametest::Journal{"started", "next"}));
}

INSTANTIATE_TEST_SUITE_P(Play, PanelNext,
                         ::testing::Values(NextCase{"BeforeTheStart", false}, NextCase{"LevelRunning", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Panel, TheKillButtonKillsTheCurrentLeadAndDoesNothingWithoutALevel) {
  Frames(1);
  TapKill();  // no level is loaded yet: there is nobody to kill
  engine::SceneObject& level = *world.Find("Level_1");
  level.GetComponent<Level>()->Load();
  BasePlayer& lead = *level.FindChild("Lead")->GetComponent<BasePlayer>();
  ASSERT_EQ(Level::Player(), &lead);
  TapKill();
  EXPECT_TRUE(lead.IsDead);
  TapKill();
  EXPECT_TRUE(lead.IsDead) << "a second kill on the dead does nothing";
}

class HiddenPanel : public Panel {
 protected:
  HiddenPanel() : Panel(false) {}
};

TEST_F(HiddenPanel, StartsHiddenAndItsSwitchShowsAndHidesIt) {
  Seconds(0.5f);
  EXPECT_TRUE(Debug().IsHidden);
  EXPECT_FALSE(Debug().Owner().IsActiveSelf());
  TapNext();
  EXPECT_TRUE(journal.empty()) << "a hidden panel's buttons do not react";
  DebugPanel::Toggle();
  Seconds(0.5f);
  EXPECT_FALSE(Debug().IsHidden);
  TapNext();
  EXPECT_EQ(journal, (gametest::Journal{"started", "next"}));
  DebugPanel::Toggle();
  Seconds(0.5f);
  EXPECT_FALSE(Debug().Owner().IsActiveSelf());
}

}  // namespace
