// The settings screen: a button per switch, in order, each labelled with the switch's state as it changes.
#include <string>
#include <vector>

#include "src/game/Level.h"
#include "src/services/AudioManager.h"
#include "src/ui/SettingsOverlay.h"
#include "tests/game/ui/UiFixture.h"

using Client::Scripts::Level;
using Client::Scripts::Managers::AudioManager;
using Client::Scripts::Managers::Setting;
using Client::Scripts::UI::SettingsOverlay;

namespace {

// Builds a JSON scene with an open button and an inactive settings panel of four rows, then taps
// through it. The order of these names fixes the rows, the switch list and the label list, so one
// index means the same switch in each. The fixture starts the scene, then subscribes a listener
// that records every requested setting. Labels are checked apart from requests, by setting switch
// values directly.
const std::vector<std::string> kNames = {"Music", "Effects", "Vibration", "Intro"};

// Rows sit at y 300, 150, 0 and -150; at a height of 100 that leaves a gap of 50, so a tap on one
// cannot land on its neighbour.
std::string Row(const std::string& name, int i) {
  return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(300 - 150 * i) + R"(, 0], "components": [
      {"type": "UIRect", "size": [400, 100, 0]}, {"type": "Image"}, {"type": "Button"}], "children": [
      {"name": "Text", "components": [{"type": "UIRect"}, {"type": "Label", "pointerTarget": false}]}]})";
}

std::string SettingsScene() {
  std::string rows, switches, texts;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string sep = i ? ", " : "";
    rows += sep + Row(kNames[i], static_cast<int>(i));
    switches += sep + "\"@Canvas/Settings/" + kNames[i] + ":Button\"";
    texts += sep + "\"@Canvas/Settings/" + kNames[i] + "/Text:Label\"";
  }
  const std::string open = R"({"name": "Open", "components": [{"type": "UIRect", "anchorMin": [0, 0, 0],
      "anchorMax": [0, 0, 0], "pivot": [0, 0, 0], "size": [100, 100, 0]}, {"type": "Image"}, {"type": "Button"}]})";
  // The captions in _names are written out by hand and must keep the order of kNames. The Music
  // button also serves as the close button, so the test leaves it untapped.
  return uitest::Scene(open + "," + R"({"name": "Settings", "active": false, "components": [{"type": "UIRect",
      "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0], "size": [0, 0, 0]}, {"type": "SettingsOverlay",
      "_openButton": "@Canvas/Open:Button", "_closeButton": "@Canvas/Settings/Music:Button",
      "_switches": [)" + switches + R"(], "_switchTexts": [)" + texts + R"(],
      "_names": ["MUSIC", "EFFECTS", "VIBRATION", "INTRO"]}], "children": [)" + rows + "]}");
}

class SettingsScreen : public uitest::UiFixture {
 protected:
  SettingsScreen() {
    Start(SettingsScene());
    auto& l = MakeListener("Journal");
    AudioManager::OnSettingToggleRequested.Sub(&l, [this](Setting s) { asked.push_back(s); });
    Frames(1);
  }
  std::string Text(const std::string& row) { return At<engine::Label>("Canvas/Settings/" + row + "/Text").Text(); }

  std::vector<Setting> asked;
};

TEST_F(SettingsScreen, EachButtonAsksForItsSwitchAndEachLabelFollowsItsSwitch) {
  TapOn(*world.Find("Canvas")->FindChild("Open"));
  // Twenty frames are a third of a second, time for the panel to open before its rows are tapped.
  Frames(20);
  ASSERT_FALSE(At<SettingsOverlay>("Canvas/Settings").IsHidden);
  for (const char* row : {"Effects", "Vibration", "Intro"})
    TapOn(*world.Find("Canvas")->FindChild("Settings/" + std::string(row)));
  EXPECT_EQ(asked, (std::vector<Setting>{Setting::Effects, Setting::Vibration, Setting::Intro}));
  EXPECT_EQ(Text("Music"), "MUSIC: ON");
  AudioManager::EffectsOn.Value(false);
  Level::CanShowIntro.Value(false);
  // No frame runs after the values change, so the labels must follow at once.
  EXPECT_EQ(Text("Music"), "MUSIC: ON");
  EXPECT_EQ(Text("Effects"), "EFFECTS: OFF");
  // Vibration was tapped yet still reads ON: a tap only asks, and nothing here answers by changing
  // the switch.
  EXPECT_EQ(Text("Vibration"), "VIBRATION: ON");
  EXPECT_EQ(Text("Intro"), "INTRO: OFF");
}

}  // namespace
