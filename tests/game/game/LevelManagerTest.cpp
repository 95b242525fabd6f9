/*
 * Drives LevelManager through its static request events and checks which level stands in the
 * world, what is stored and what is announced. Started brings a world to level 1; from there a
 * load request stores the level number, unloads the old level and loads a fresh copy before Pub
 * returns. The old copy is destroyed only later, so tests run a frame before they count levels or
 * expect a reference to be empty. A replay keeps the player's place in ProgressData apart from the
 * level being played, and the last tests follow both.
 */
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "src/characters/BasePlayer.h"
#include "src/game/DataManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/game/ProgressData.h"
#include "tests/game/game/FlowFixture.h"

using Client::Scripts::Level;
using Client::Scripts::PlayerData;
using Client::Scripts::ProgressData;
using Client::Scripts::Managers::DataManager;
using Client::Scripts::Managers::LevelManager;
using flowtest::FlowFixture;
using gametest::Journal;

namespace {

// A prisoner that level content can place.
class PlayerProbe : public Client::Scripts::BasePlayer {
  ENGINE_COMPONENT(PlayerProbe)
};
// Registration lets level JSON name the component by its type, "PlayerProbe".
ENGINE_REGISTER_COMPONENT(PlayerProbe);

class LevelManagerTest : public FlowFixture {
 protected:
  // The game started and its first level (level 1, no save file) loaded.
  void Started() {
    StartGame();
    // The start-up request that loads the first level comes in the second frame.
    Frames(2);
    ASSERT_EQ(Loaded(), "Level_1");
  }
  // The name of the level loaded last while it exists, else "".
  static std::string Loaded() {
    engine::Transform* t = Level::LevelTransform();
    return t ? t->Owner().Name() : "";
  }
  // Root objects that carry a Level.
  std::vector<std::string> LevelsInWorld() const {
    std::vector<std::string> out;
    for (auto& root : world.Roots())
      if (root->GetComponent<Level>()) out.push_back(root->Name());
    return out;
  }
};

struct ClampCase {
  int request;
  int loaded;
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.request; }
};

class LevelManagerClamp : public LevelManagerTest, public ::testing::WithParamInterface<ClampCase> {};

// Out of range means back to level 1, not to the nearest end: with ten levels, 11 and INT32_MAX
// load level 1 just as -3 does, and 1 is what gets stored.
TEST_P(LevelManagerClamp, ARequestOutOfRangeLoadsLevelOneAndStoresIt) {
  Started();
  LevelManager::LoadLevelRequest.Pub(GetParam().request);
  const std::string name = "Level_" + std::to_string(GetParam().loaded);
  EXPECT_EQ(Loaded(), name);
  EXPECT_EQ(PlayerData::Level(), GetParam().loaded);
  Frames(1);
  EXPECT_EQ(LevelsInWorld(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(LevelManager, LevelManagerClamp,
                         ::testing::Values(ClampCase{-3, 1}, ClampCase{0, 1}, ClampCase{1, 1}, ClampCase{5, 5},
                                           ClampCase{10, 10}, ClampCase{11, 1}, ClampCase{INT32_MAX, 1}),
                         [](const auto& info) {
                           // Googletest allows no minus sign in a test name, so -3 becomes Minus3.
                           const int r = info.param.request;
                           return (r < 0 ? "Minus" + std::to_string(-r) : std::to_string(r));
                         });

TEST_F(LevelManagerTest, NextAfterTheLastLevelLoadsLevelOne) {
  Started();
  LevelManager::LoadLevelRequest.Pub(flowtest::kLevels - 1);
  LevelManager::NextLevelRequest.Pub();
  EXPECT_EQ(Loaded(), "Level_10");
  LevelManager::NextLevelRequest.Pub();
  EXPECT_EQ(Loaded(), "Level_1");
  EXPECT_EQ(PlayerData::Level(), 1);
}

TEST_F(LevelManagerTest, ARestartStoresUnloadsAndLoadsAFreshCopyInOneChain) {
  Started();
  LevelManager::LoadLevelRequest.Pub(4);
  Frames(1);
  engine::SceneObject& old = Level::LevelTransform()->Owner();
  // The rename marks the used copy; a restart that reused it would have no child named Floor.
  old.FindChild("Floor")->SetName("Trampled");
  engine::Ref<engine::SceneObject> oldRef(&old);

  gametest::Listener& l = MakeListener("Journal");
  Journal journal;
  DataManager::OnDataChanged.Sub(&l, [&] { journal.push_back("stored " + std::to_string(PlayerData::Level())); });
  LevelManager::OnLevelUnloaded.Sub(&l, [&] { journal.push_back("unloaded " + Loaded()); });
  LevelManager::OnLevelLoaded.Sub(&l, [&] { journal.push_back(std::string("loaded, old alive: ") + (oldRef ? "yes" : "no")); });
  LevelManager::RestartLevelRequest.Pub();
  // The level number is stored first, and the old level can still be reached while its unload is
  // announced. It is even alive when the new one is announced, since its destruction waits for the
  // frame below.
  EXPECT_EQ(journal, (Journal{"stored 4", "unloaded Level_4", "loaded, old alive: yes"}));

  engine::SceneObject& fresh = Level::LevelTransform()->Owner();
  // Addresses can be compared here because both objects still exist; after a destruction the
  // memory could be reused.
  EXPECT_NE(&fresh, &old);
  EXPECT_NE(fresh.FindChild("Floor"), nullptr);
  Frames(1);
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(LevelsInWorld(), std::vector<std::string>{"Level_4"});
}

TEST_F(LevelManagerTest, ASecondCloseInALaterFrameDoesNothing) {
  Started();
  gametest::Listener& l = MakeListener("Journal");
  int unloads = 0;
  LevelManager::OnLevelUnloaded.Sub(&l, [&] { ++unloads; });
  LevelManager::CloseLevelRequest.Pub();
  Frames(1);
  // With no level left there is nothing to unload, so the count stays at 1. The stored level is
  // kept, which is why the next request leads to level 2.
  LevelManager::CloseLevelRequest.Pub();
  Frames(1);
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(LevelsInWorld().empty());
  LevelManager::NextLevelRequest.Pub();
  EXPECT_EQ(Loaded(), "Level_2");
}

TEST_F(LevelManagerTest, ALoadCollectsTheActivePlayersAndAnUnloadForgetsThem) {
  // Hidden sits below an inactive parent, so it is not collected. Free shows that the search goes
  // deeper than direct children.
  UseContent({{"levels/level_1.json", R"({"name": "Level_1", "components": [{"type": "Level"}], "children": [
      {"name": "Lead", "components": [{"type": "PlayerProbe"}]},
      {"name": "Group", "children": [{"name": "Free", "components": [{"type": "PlayerProbe"}]}]},
      {"name": "Away", "active": false, "children": [{"name": "Hidden", "components": [{"type": "PlayerProbe"}]}]}]})"}});
  Started();
  std::vector<std::string> names;
  for (auto& p : Level::Players) names.push_back(p->Owner().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Lead", "Free"}));
  LevelManager::CloseLevelRequest.Pub();
  EXPECT_TRUE(Level::Players.empty());
}

struct BrokenCase {
  const char* name;
  const char* levels;  // the LevelManager's prefabsLevels
  const char* logged;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class LevelManagerBroken : public LevelManagerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LevelManagerBroken, ALevelThatCannotLoadIsLoggedAndTheGameGoesOn) {
  UseContent({{"plain.json", R"({"name": "Plain"})"},
              {"scenes/start.json", std::string(R"({"name": "Start", "children": [
                 {"name": "DataManager", "components": [{"type": "DataManager"}]},
                 {"name": "LevelManager", "components": [{"type": "LevelManager", "prefabsLevels": )") +
                                        GetParam().levels + R"(}]},
                 {"name": "GameManager", "components": [{"type": "GameManager"}]}]})"}});
  engine::LogCapture log;
  StartGame();
  // The load is attempted in frame 2; the third frame shows that the game still runs after the
  // failure.
  Frames(3);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(PlayerData::Level(), 1);
  EXPECT_EQ(Level::LevelTransform(), nullptr);
}

// The first case has no template at all; in the second the template is found, but its root lacks
// the Level component.
INSTANTIATE_TEST_SUITE_P(LevelManager, LevelManagerBroken,
                         ::testing::Values(BrokenCase{"NoTemplates", "[]", "no level template for level 1"},
                                           BrokenCase{"NoLevelComponent", R"(["plain.json"])", "plain.json has no Level"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player had got to level 5 and replays level 2 from the map: every step, as (request, level loaded after it,
// the place kept).
TEST_F(LevelManagerTest, AReplayKeepsThePlayersPlaceAndNextReturnsToIt) {
  WriteSave(R"({"level":5,"money":0})");
  StartGame();
  Frames(2);
  ASSERT_EQ(Loaded(), "Level_5");
  struct Step {
    const char* request;
    std::function<void()> publish;
    std::string loaded;
    int place;
  };
  // Next after a replay returns to the place, not to the level after the replayed one: from 2 it
  // goes to 5, and only the following next advances to 6. Replaying the place itself differs:
  // after 6, next moves on to 7 as in ordinary play.
  const std::vector<Step> steps = {
      {"replay 2", [] { LevelManager::ReplayLevelRequest.Pub(2); }, "Level_2", 5},
      {"restart", [] { LevelManager::RestartLevelRequest.Pub(); }, "Level_2", 5},
      {"next", [] { LevelManager::NextLevelRequest.Pub(); }, "Level_5", 5},
      {"next", [] { LevelManager::NextLevelRequest.Pub(); }, "Level_6", 6},
      {"replay 6", [] { LevelManager::ReplayLevelRequest.Pub(6); }, "Level_6", 6},
      {"next", [] { LevelManager::NextLevelRequest.Pub(); }, "Level_7", 7},
  };
  for (const Step& step : steps) {
    step.publish();
    Frames(1);
    EXPECT_EQ(Loaded(), step.loaded) << step.request;
    EXPECT_EQ(ProgressData::Place(), step.place) << step.request;
  }
  EXPECT_EQ(ProgressData::Furthest(), 7);
}

TEST_F(LevelManagerTest, AReplayLeftByQuittingStartsAgainAndStillReturnsToThePlace) {
  WriteSave(R"({"level":5,"money":0})");
  {
    engine::World first;
    StartGame(first);
    Frames(2, first);
    LevelManager::ReplayLevelRequest.Pub(3);
    // The quit has to save both the replayed level 3 and the place 5, as the reset below clears
    // the statics and the second world has only the files to go on.
    first.AppQuit();
  }
  engine::StaticReset::RunAll();
  engine::World again;
  StartGame(again);
  Frames(2, again);
  EXPECT_EQ(Loaded(), "Level_3") << "the stored level, at once";
  // Arriving at level 5 and not at 4 shows that the replay outlived the quit; reaching the place
  // ends it.
  LevelManager::NextLevelRequest.Pub();
  EXPECT_EQ(Loaded(), "Level_5");
  EXPECT_FALSE(LevelManager::IsReplaying());
}

}  // namespace
