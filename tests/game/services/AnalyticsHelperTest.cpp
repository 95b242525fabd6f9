// The analytics counter and its three events, read back from the analytics file and the development log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "src/game/DataManager.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"
#include "src/services/AnalyticsHelper.h"
#include "src/ui/LoseOverlay.h"
#include "tests/game/core/GameFixture.h"

namespace {

using Client::Scripts::Analytics::AnalyticsHelper;
using Client::Scripts::Managers::DataManager;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::ProgressData;
using Client::Scripts::UI::LoseOverlay;

class AnalyticsHelperTest : public gametest::GameFixture {
 protected:
  // The path is set before a component exists, so saves and events go to the test's own folder
  // from the start.
  AnalyticsHelperTest() { world.Get<engine::DataFolder>().SetPath(folder / "data"); }
  // The helper, after a data manager that reads a save of `storedLevel` when one is given; one frame runs.
  void Start(std::optional<int> storedLevel) {
    // Without a stored level there is no data manager, so nothing loads the progress and the
    // helper's index stays at -1.
    if (storedLevel) {
      std::filesystem::create_directories(folder / "data/Saves");
      // The stream is a temporary that closes at the end of the statement, so the save is complete
      // on disk before the data manager is created. The folders come first because a file stream
      // does not create them.
      std::ofstream(folder / "data/Saves/PlayerData.json") << R"({"level": )" << *storedLevel << R"(, "money": 0})";
      world.CreateObject("Data").AddComponent<DataManager>();
    }
    world.CreateObject("Analytics").AddComponent<AnalyticsHelper>();
    world.Frame(1.f / 60.f);
  }
  // "Name Level" of every event in the analytics file.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    std::ifstream in(world.Get<engine::Analytics>().FilePath());
    for (std::string line; std::getline(in, line);) {
      const auto j = nlohmann::json::parse(line);
      // Reading Level as an integer throws if an event lacks it, so this reader suits the started,
      // passed and failed events; ParamsOf() below serves those with other parameters.
      out.push_back(j["analytics"].get<std::string>() + " " + std::to_string(j["params"]["Level"].get<int>()));
      EXPECT_EQ(j["params"].size(), 1u) << line;
    }
    return out;
  }
  static void Finish() { GameManager::OnFinish.Pub(nullptr, engine::Vec3(0.f)); }

  engine::LogCapture log;
};

using Names = std::vector<std::string>;

// The counter moves on at the finish, after the pass is reported: 4 starts, 4 passes, and the next
// load starts 5.
TEST_F(AnalyticsHelperTest, FromAStoredLevelOf4APassCountsOnToThe5th) {
  Start(4);
  LevelManager::OnLevelLoaded.Pub();
  Finish();
  LevelManager::OnLevelLoaded.Pub();
  EXPECT_EQ(Events(), (Names{"LevelStarted 4", "LevelPassed 4", "LevelStarted 5"}));
  EXPECT_TRUE(log.Contains("OnLevelLoaded 4") && log.Contains("OnFinish 4") && log.Contains("OnLevelLoaded 5"));
}

// A loss leaves the counter where it is, so the load that follows reports 2 again.
TEST_F(AnalyticsHelperTest, ALossThenARestartReportsTheSameLevelAgain) {
  Start(2);
  LevelManager::OnLevelLoaded.Pub();
  LoseOverlay::OnLose.Pub();
  LevelManager::OnLevelLoaded.Pub();
  EXPECT_EQ(Events(), (Names{"LevelStarted 2", "LevelFailed 2", "LevelStarted 2"}));
  EXPECT_TRUE(log.Contains("OnLose 2"));
}

TEST_F(AnalyticsHelperTest, ALoadBeforeTheProgressReportsMinusOneAndOnlyTheFirstLoadOfTheProgressCounts) {
  Start(std::nullopt);
  LevelManager::OnLevelLoaded.Pub();
  // Setting the index by hand stands for a first load of the progress that gave 3. The load
  // published next must not replace it, which the pass reported for 3 shows.
  AnalyticsHelper::_index = 3;
  DataManager::OnDataLoaded.Pub();
  Finish();
  EXPECT_EQ(Events(), (Names{"LevelStarted -1", "LevelPassed 3"}));
}

// The lines of the analytics file whose event is `name`, as their parameters.
std::vector<nlohmann::json> ParamsOf(const std::filesystem::path& file, const std::string& name) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j["analytics"] == name) out.push_back(j["params"]);
  }
  return out;
}

TEST_F(AnalyticsHelperTest, AStarResultNamesTheLevelWonAndAPurchaseTheLookAndItsPrice) {
  Start(4);
  // The finish moves the counter from 4 to 5 before the stars are earned. The event must still say
  // 4, the level handed to Earn(), and not the counter's present value.
  Finish();
  ProgressData::Earn(4, 2);
  Client::Scripts::PlayerData::Money(500);
  ASSERT_EQ(ProgressData::Buy("cap_red", 300), ProgressData::Purchase::Bought);
  // The second purchase is refused as already owned, and the single LookBought entry expected
  // below shows that a refusal sends no event.
  ASSERT_EQ(ProgressData::Buy("cap_red", 300), ProgressData::Purchase::AlreadyOwned);
  const auto file = world.Get<engine::Analytics>().FilePath();
  EXPECT_EQ(ParamsOf(file, "LevelStars"), std::vector<nlohmann::json>{nlohmann::json({{"Level", 4}, {"Stars", 2}})});
  EXPECT_EQ(ParamsOf(file, "LookBought"),
            std::vector<nlohmann::json>{nlohmann::json({{"Look", "cap_red"}, {"Price", 300}})});
  EXPECT_TRUE(log.Contains("OnStarsEarned 4 2") && log.Contains("OnLookBought cap_red 300"));
}

}  // namespace
