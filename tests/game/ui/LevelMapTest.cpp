// The level map: one entry per level, locked beyond the furthest level reached, with its best stars; an open
// level plays as a replay from the start screen.
#include <string>
#include <vector>

#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/ProgressData.h"
#include "src/ui/LevelMapOverlay.h"
#include "src/ui/MainMenuOverlay.h"
#include "tests/game/ui/UiFixture.h"

using Client::Scripts::ProgressData;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::LevelMapEntry;
using Client::Scripts::UI::LevelMapOverlay;
using Client::Scripts::UI::MainMenuOverlay;

namespace {

// With three columns, seven levels make two full rows and one entry in a third.
constexpr int kLevels = 7;

// Returns the entry template, one small file per level and the quoted list of their paths. The
// unlit stars have a red of 0.2 and _starColor a red of 1, which is how StarsShown tells them
// apart.
gametest::Files MapFiles() {
  gametest::Files files{{"templates/entry.json", R"({"name": "Entry", "components": [{"type": "UIRect"},
      {"type": "Image"}, {"type": "Button"}, {"type": "LevelMapEntry", "_button": "@:Button",
       "_number": "@Number:Label", "_lock": "@Lock",
       "_stars": ["@Star1:Image", "@Star2:Image", "@Star3:Image"], "_starColor": [1, 0.8, 0.2]}],
      "children": [{"name": "Number", "components": [{"type": "UIRect"}, {"type": "Label", "pointerTarget": false}]},
                   {"name": "Lock", "active": false, "components": [{"type": "UIRect"}]},
                   {"name": "Star1", "components": [{"type": "UIRect"}, {"type": "Image", "color": [0.2, 0.2, 0.2]}]},
                   {"name": "Star2", "components": [{"type": "UIRect"}, {"type": "Image", "color": [0.2, 0.2, 0.2]}]},
                   {"name": "Star3", "components": [{"type": "UIRect"},
                                                    {"type": "Image", "color": [0.2, 0.2, 0.2]}]}]})"}};
  std::string levels;
  for (int i = 1; i <= kLevels; ++i) {
    const std::string path = "levels/l" + std::to_string(i) + ".json";
    files[path] = R"({"name": "L)" + std::to_string(i) + R"("})";
    // Adds a comma before each path but the first, so the text can be pasted between the brackets
    // of a JSON array.
    levels += (i > 1 ? ", \"" : "\"") + path + "\"";
  }
  // Stored under a file name just to hand the list to the fixture. It is the inside of an array,
  // not a JSON document of its own.
  files["scenes/levels.json"] = levels;
  return files;
}

// Builds the two screens and the level manager as one scene. They refer to each other by path, so
// renaming an object here means changing the references to it as well. `levels` is pasted into
// prefabsLevels as it is.
std::string MapScene(const std::string& levels) {
  const std::string menu = uitest::ScreenObject(
      "Menu",
      R"({"type": "MainMenuOverlay", "isActiveOnStartup": true,
          "_tapToStartImage": "@Canvas/Menu/TapToStart:Image", "_startButton": "@Canvas/Menu/Start:Button"})",
      true,
      R"({"name": "TapToStart", "components": [{"type": "Image"}]},)" +
          uitest::ScreenObject("Start", R"({"type": "Button"})") + "," +
          R"({"name": "Open", "components": [{"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [0, 0, 0],
              "pivot": [0, 0, 0], "size": [100, 100, 0]}, {"type": "Image"}, {"type": "Button"}]})");
  const std::string map = uitest::ScreenObject(
      "Map", R"({"type": "LevelMapOverlay", "_openButton": "@Canvas/Menu/Open:Button",
                 "_closeButton": "@Canvas/Map/Close:Button", "_menu": "@Canvas/Menu:MainMenuOverlay",
                 "_levelManager": "@Levels:LevelManager", "_entry": "templates/entry.json", "_grid": "@Canvas/Map/Grid",
                 "_columns": 3, "_cell": [200, 220, 0]})",
      false,
      R"({"name": "Grid", "components": [{"type": "UIRect"}]},
         {"name": "Close", "components": [{"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [0, 0, 0],
          "pivot": [0, 0, 0], "size": [100, 100, 0]}, {"type": "Image"}, {"type": "Button"}]})");
  return uitest::Scene(menu + "," + map, R"({"name": "Levels", "components": [{"type": "LevelManager",
      "prefabsLevels": [)" + levels + "]}]}");
}

class LevelMap : public uitest::UiFixture {
 protected:
  LevelMap() {
    gametest::Files files = MapFiles();
    // Taken out before Start, since the scene's text needs the list that came with the files.
    const std::string levels = files["scenes/levels.json"];
    Start(MapScene(levels), files);
    // Subscribed after the scene has started, so the journal holds what the tests cause and not
    // what starting up does.
    auto& l = MakeListener("Journal");
    GameManager::IsGameStarted.Sub(&l, [this](bool on) { journal.push_back(on ? "started" : "stopped"); });
    LevelManager::ReplayLevelRequest.Sub(&l, [this](int n) { journal.push_back("replay " + std::to_string(n)); });
    LevelManager::LoadLevelRequest.Sub(&l, [this](int n) { journal.push_back("load " + std::to_string(n)); });
    Frames(1);
  }
  LevelMapOverlay& Map() { return At<LevelMapOverlay>("Canvas/Map"); }
  MainMenuOverlay& Menu() { return At<MainMenuOverlay>("Canvas/Menu"); }
  // Goes through the real button rather than calling the overlay, then gives the map 20 frames to
  // come up before its entries are tapped.
  void Open() {
    TapOn(*world.Find("Canvas")->FindChild("Menu/Open"));
    Frames(20);
  }
  // Stars lit on the entry of `level`.
  int StarsShown(int level) {
    // Counts the stars by colour, since a star that was not earned is still there and just stays
    // dark. The level must have an entry, as the pointer is not checked.
    int lit = 0;
    for (const char* star : {"Star1", "Star2", "Star3"})
      lit += Map().Entry(level)->Owner().FindChild(star)->GetComponent<engine::Image>()->Color().x > 0.9f ? 1 : 0;
    return lit;
  }

  gametest::Journal journal;
};

TEST_F(LevelMap, EveryLevelUpToTheFurthestIsOpenWithItsStarsAndLaterOnesAreLocked) {
  // Set before the map opens, because opening is when the entries take over the progress. Three
  // star counts for four open levels leave level 4 open with none.
  ProgressData::Instance(ProgressData{.furthest = 4, .place = 4, .stars = {3, 1, 2}, .owned = {}, .worn = {}});
  Open();
  ASSERT_FALSE(Map().IsHidden);
  // Levels count from 1, so this asks for one past the last and expects null rather than an entry.
  ASSERT_EQ(Map().Entry(kLevels + 1), nullptr);
  const std::vector<int> stars = {3, 1, 2, 0, 0, 0, 0};
  for (int level = 1; level <= kLevels; ++level) {
    LevelMapEntry& entry = *Map().Entry(level);
    EXPECT_EQ(entry.IsLocked(), level > 4) << level;
    EXPECT_EQ(entry.GetButton().Interactable(), level <= 4) << level;
    EXPECT_EQ(entry.Owner().FindChild("Lock")->IsActiveSelf(), level > 4) << level;
    EXPECT_EQ(StarsShown(level), stars[level - 1]) << level;
  }
  // Entries 2 and 3 share the first row, so x grows between them. Entry 4 starts the second row,
  // and y falls because it points up.
  EXPECT_LT(Map().Entry(2)->GetTransform().LocalPosition().x, Map().Entry(3)->GetTransform().LocalPosition().x);
  EXPECT_LT(Map().Entry(4)->GetTransform().LocalPosition().y, Map().Entry(3)->GetTransform().LocalPosition().y)
      << "a row of three, then the next row below";
}

TEST_F(LevelMap, ALockedLevelDoesNothingAndAnOpenOnePlaysAsAReplayFromTheStartScreen) {
  ProgressData::Instance(ProgressData{.furthest = 3, .place = 3, .stars = {}, .owned = {}, .worn = {}});
  Open();
  // The click handler is called directly first and the entry is tapped afterwards: the handler has
  // to refuse a locked level by itself, not just rely on the button being off.
  Map().OnLevelClick(5);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(Map().IsHidden);
  TapOn(Map().Entry(5)->Owner());
  EXPECT_TRUE(journal.empty()) << "a locked entry does not react";
  TapOn(Map().Entry(2)->Owner());
  // The order matters: the level is asked for before play is started. It is a replay request, and
  // no ordinary load is recorded.
  EXPECT_EQ(journal, (gametest::Journal{"replay 2", "started"}));
  EXPECT_TRUE(Map().IsHidden);
  EXPECT_TRUE(Menu().IsHidden);
}

TEST_F(LevelMap, TheEntriesFollowTheProgressEachTimeTheMapOpens) {
  // No progress is set here, so the test relies on a fresh game having level 2 still locked.
  Open();
  EXPECT_TRUE(Map().Entry(2)->IsLocked());
  TapOn(*world.Find("Canvas")->FindChild("Map/Close"));
  Frames(20);
  EXPECT_TRUE(Map().IsHidden);
  // Two stars for level 1 and level 2 opened, both while the map is closed, so the second opening
  // has to bring the existing entries up to date.
  ProgressData::Earn(1, 2);
  ProgressData::Unlock(2);
  Open();
  EXPECT_FALSE(Map().Entry(2)->IsLocked());
  EXPECT_EQ(StarsShown(1), 2);
}

}  // namespace
