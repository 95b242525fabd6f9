/*
 * Runs the game from its start scene and follows the level sequence through start-up, pausing,
 * quitting and a second run. StartGame builds the scene, frames carry it to the first load in
 * frame 2, and requests published on LevelManager's static events load further levels within the
 * call. What one run stores must reach the next through the save file, so statics are reset
 * between the two worlds. One fixture also records the event trace and parses it back to check the
 * publishing order.
 */
#include <unistd.h>

#include "engine/core/Trace.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "tests/game/game/FlowFixture.h"

using Client::Scripts::Level;
using Client::Scripts::PlayerData;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using flowtest::FlowFixture;

namespace {

std::string Loaded() {
  engine::Transform* t = Level::LevelTransform();
  return t ? t->Owner().Name() : "";
}

using GameManagerStartUp = FlowFixture;

// IsGameOver is set by hand so that the load has something to clear. The check after frame 1 pins
// the request to frame 2, and the two frames after that show that it does not repeat.
TEST_F(GameManagerStartUp, TheFirstRequestIsARestartExactlyOneFrameAfterTheStart) {
  WriteSave(R"({"level":3,"money":0})");
  gametest::Listener& l = MakeListener("Journal");
  std::vector<std::string> journal;
  LevelManager::RestartLevelRequest.Sub(&l, [&] { journal.push_back("restart@" + std::to_string(world.GetTime().frameCount)); });
  LevelManager::NextLevelRequest.Sub(&l, [&] { journal.push_back("next"); });
  StartGame();
  EXPECT_TRUE(GameManager::CanMovePlayer.Value()) << "movement is allowed before any level exists";
  EXPECT_FALSE(GameManager::IsGameStarted.Value());
  GameManager::IsGameOver = true;
  Frames(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Loaded(), "");
  Frames(3);
  EXPECT_EQ(journal, std::vector<std::string>{"restart@2"});
  EXPECT_EQ(Loaded(), "Level_3");
  EXPECT_FALSE(GameManager::IsGameOver) << "a level load clears the flag";
}

struct StoredCase {
  const char* name;
  const char* save;     // the save file's text before the run
  const char* loaded;   // the level the run loads
  const char* afterQuit;
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class GameStoredLevel : public FlowFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(GameStoredLevel, TheRunLoadsTheStoredLevelAndQuitKeepsWhatItLoaded) {
  WriteSave(GetParam().save);
  StartGame();
  Frames(3);
  EXPECT_EQ(Loaded(), GetParam().loaded);
  world.AppQuit();
  EXPECT_EQ(Read(SaveFile()), GetParam().afterQuit);
}

// A level outside 1 to 10 is corrected when it loads, and the quit writes the correction back: 42
// becomes 1 while the money of 5 stays.
INSTANTIATE_TEST_SUITE_P(
    Game, GameStoredLevel,
    ::testing::Values(StoredCase{"Stored", R"({"level":7,"money":30})", "Level_7", R"({"level":7,"money":30})"},
                      StoredCase{"BeyondTheLast", R"({"level":42,"money":5})", "Level_1", R"({"level":1,"money":5})"},
                      StoredCase{"Zero", R"({"level":0,"money":0})", "Level_1", R"({"level":1,"money":0})"},
                      StoredCase{"Corrupt", R"({"level":)", "Level_1", R"({"level":1,"money":0})"}),
    [](const auto& info) { return std::string(info.param.name); });

using GameRoundTrip = FlowFixture;

TEST_F(GameRoundTrip, APauseWritesWhatTheNextRunReads) {
  {
    engine::World first;
    StartGame(first);
    // Two frames let the start-up request load level 1; the two requests below then lead to level
    // 2 and level 3.
    Frames(2, first);
    LevelManager::NextLevelRequest.Pub();
    LevelManager::NextLevelRequest.Pub();
    Frames(1, first);
    first.AppPause(true);
  }
  EXPECT_EQ(Read(SaveFile()), R"({"level":3,"money":0})");
  // The record is static and outlives the first world; without this reset the 3 could come from
  // memory and not from the file.
  engine::StaticReset::RunAll();
  engine::World second;
  StartGame(second);
  Frames(2, second);
  EXPECT_EQ(Loaded(), "Level_3");
  EXPECT_EQ(PlayerData::Level(), 3);
}

class GameTrace : public FlowFixture {
 protected:
  // Closes the trace if an exception leaves Run early; after a normal run this is a second Close,
  // whose result is ignored.
  ~GameTrace() override { (void)engine::Trace::Close(); }
  std::vector<nlohmann::json> Run(int frames) {
    const std::filesystem::path file = folder / "trace.jsonl";
    EXPECT_TRUE(engine::Trace::Open(file.string()));
    StartGame();
    Frames(frames);
    world.AppQuit();
    EXPECT_TRUE(engine::Trace::Close());
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(GameTrace, StartUpPublishesTheLoadOfTheStoredLevel) {
  WriteSave(R"({"level":2,"money":0})");
  std::vector<std::string> channels;
  // An entry is put together from frame, channel and payload, as in "2
  // LevelManager.LoadLevelRequest [2]"; trace lines without a channel are skipped.
  for (const auto& line : Run(5))
    if (line.contains("channel"))
      channels.push_back(std::to_string(line["frame"].get<int>()) + " " + line["channel"].get<std::string>() + " " +
                         line["payload"].dump());
  // The restart becomes a load of the stored level, which stores the record, allows movement and
  // announces the level, all in frame 2.
  EXPECT_EQ(channels, (std::vector<std::string>{
                          "1 DataManager.OnDataLoaded []",
                          "2 LevelManager.RestartLevelRequest []",
                          "2 LevelManager.LoadLevelRequest [2]",
                          "2 DataManager.OnDataChanged []",
                          "2 GameManager.CanMovePlayer [true]",
                          "2 LevelManager.OnLevelLoaded []",
                      }));
}

using GameContent = FlowFixture;

TEST_F(GameContent, TheShippedStartSceneLoadsItsLevelsInTurn) {
  // The level manager's list, each level by the name of its template's root.
  const auto read = [](const std::string& path) {
    return nlohmann::json::parse(std::ifstream(std::string(CELLBREAK_CONTENT_DIR) + "/" + path));
  };
  const nlohmann::json scene = read("scenes/start.json");
  std::vector<std::string> names;
  for (const auto& root : scene["children"])
    if (root["name"] == "LevelManager")
      for (const auto& level : root["components"][0]["prefabsLevels"]) names.push_back(read(level)["name"]);
  ASSERT_GE(names.size(), 2u);
  // The content is the shipped one, but the data folder is the test's own and holds no save, so
  // the run begins at level 1.
  StartGame(world, CELLBREAK_CONTENT_DIR);
  Frames(2);
  // No frame is needed between the steps, since a request loads its level before Pub returns. The
  // request in the last pass brings the first name back.
  for (const std::string& name : names) {
    EXPECT_EQ(Loaded(), name);
    LevelManager::NextLevelRequest.Pub();
  }
  EXPECT_EQ(Loaded(), names.front()) << "after the last level the sequence starts again";
}

}  // namespace
