/*
 * Feeds the DataManager component save files that are valid, damaged, out of range or not regular
 * files, and checks the PlayerData record it loads and the files it leaves. In the fixture's tests
 * the DataFolder path is set first, then the component is added, which loads at once, and AppPause
 * or AppQuit triggers saves. A path set or a file written after that would miss the load. The
 * record is static, so the one test without a fixture resets it itself.
 */
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "src/game/DataManager.h"
#include "tests/game/game/FlowFixture.h"

using Client::Scripts::PlayerData;
using Client::Scripts::Managers::DataManager;
using flowtest::FlowFixture;

namespace Client::Scripts {
// Googletest finds this by argument-dependent lookup, so it has to stand in PlayerData's
// namespace; a failed comparison then shows both records as JSON.
void PrintTo(const PlayerData& d, std::ostream* os) { *os << d.ToJson(); }
}  // namespace Client::Scripts

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoFile = "<no file>";
constexpr const char* kDirectory = "<directory>";
constexpr const char* kPipe = "<pipe>";  // a FIFO without a writer: reading it would wait for ever
constexpr const char* kHuge = "<huge>";  // a valid record padded to 100 MB

// Trailing spaces are legal JSON, so size alone can be the reason to refuse this text: 21 bytes of
// record and 104857600 of padding.
std::string Huge() { return R"({"level":5,"money":0})" + std::string(100u << 20, ' '); }

struct SaveCase {
  const char* name;
  const char* file;    // the save file's text, kNoFile, kDirectory, kPipe or kHuge
  PlayerData record;   // what loading gives
  bool keptAsBad;      // the file was moved to PlayerData.json.bad (and one line logged)
  friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerDataLoad : public FlowFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(PlayerDataLoad, TheSaveFileGivesItsRecordAndAnUnusableOneIsKeptAside) {
  const SaveCase& c = GetParam();
  const fs::path bad = SaveFile().string() + ".bad";
  // Wrapping the marker in a std::string makes this compare text; two const char* operands would
  // compare addresses.
  if (c.file == std::string(kDirectory)) {
    fs::create_directories(SaveFile());
    std::ofstream(SaveFile() / "inside") << "x";
  } else if (c.file == std::string(kPipe)) {
    fs::create_directories(SaveFile().parent_path());
    ASSERT_EQ(mkfifo(SaveFile().c_str(), 0600), 0);
  } else if (c.file == std::string(kHuge)) {
    WriteSave(Huge());
  } else if (c.file != std::string(kNoFile)) {
    WriteSave(c.file);
  }
  world.Get<engine::DataFolder>().SetPath(DataDir());
  // Capture starts before the component is added, because the load and its log line happen inside
  // AddComponent; no frame runs before the checks.
  engine::LogCapture log;
  world.CreateObject("Data").AddComponent<DataManager>();

  ASSERT_NE(PlayerData::Instance(), nullptr);
  EXPECT_EQ(*PlayerData::Instance(), c.record);
  if (c.keptAsBad) {
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(fs::exists(SaveFile()));
    if (c.file == std::string(kDirectory)) {
      EXPECT_EQ(Read(bad / "inside"), "x");
    } else if (c.file == std::string(kPipe)) {
      // Only the file type is checked, since opening the pipe to read it would block.
      EXPECT_TRUE(fs::is_fifo(bad));
    } else if (c.file == std::string(kHuge)) {
      EXPECT_EQ(fs::file_size(bad), Huge().size());
    } else {
      // Read gives an optional, so in the Empty case a kept empty file matches while a missing one
      // does not.
      EXPECT_EQ(Read(bad), c.file);
    }
  } else {
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(bad));
    if (c.file == std::string(kNoFile)) {
      EXPECT_FALSE(fs::exists(DataDir())) << "nothing is written before the first save";
    } else {
      EXPECT_EQ(Read(SaveFile()), c.file);
    }
  }
}

// An absent member takes its default (level 1, money 0), but one of the wrong type or range
// discards the whole record: Below32Bits has a usable level 3 and still gives {1, 0}. The limits
// are probed from both sides, 2147483647 being accepted and 2147483648 refused. The number in
// Beyond64Bits is 2 to the power 65, too large even for an unsigned 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    DataManager, PlayerDataLoad,
    ::testing::Values(
        SaveCase{"Missing", kNoFile, {1, 0}, false},
        SaveCase{"Stored", R"({"level":5,"money":0})", {5, 0}, false},
        SaveCase{"OtherLayout", "{\n  \"money\" : 7 ,\r\n\t\"level\":\n3 }\n", {3, 7}, false},
        SaveCase{"ExtraMembers", R"({"level":2,"money":1,"name":"x","list":[1,{"level":9}]})", {2, 1}, false},
        SaveCase{"MissingMember", R"({"money":4})", {1, 4}, false},
        SaveCase{"EmptyObject", "{}", {1, 0}, false},
        SaveCase{"Int32Limits", R"({"level":2147483647,"money":-2147483648})", {INT_MAX, INT_MIN}, false},
        SaveCase{"Empty", "", {1, 0}, true},
        SaveCase{"NotJson", "level=5", {1, 0}, true},
        SaveCase{"Truncated", R"({"level":5,"mon)", {1, 0}, true},
        SaveCase{"NotAnObject", "[5, 0]", {1, 0}, true},
        SaveCase{"String", R"({"level":"5","money":0})", {1, 0}, true},
        SaveCase{"Fraction", R"({"level":2.5,"money":0})", {1, 0}, true},
        SaveCase{"Null", R"({"level":null,"money":0})", {1, 0}, true},
        SaveCase{"Beyond32Bits", R"({"level":2147483648,"money":0})", {1, 0}, true},
        SaveCase{"Below32Bits", R"({"level":3,"money":-2147483649})", {1, 0}, true},
        SaveCase{"Beyond64Bits", R"({"level":36893488147419103232,"money":0})", {1, 0}, true},
        SaveCase{"Directory", kDirectory, {1, 0}, true},
        SaveCase{"Pipe", kPipe, {1, 0}, true},
        SaveCase{"LargerThanARecordCouldBe", kHuge, {1, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

using DataManagerSave = FlowFixture;

// The first reset drops a record left by an earlier test in this process, the last one the record
// that the write created.
TEST(PlayerDataRecord, WithoutALoadedRecordReadsTheDefaultsAndAWriteStartsOne) {
  engine::StaticReset::RunAll();
  ASSERT_EQ(PlayerData::Instance(), nullptr);
  EXPECT_EQ(PlayerData::Level(), 1);
  EXPECT_EQ(PlayerData::Money(), 0);
  PlayerData::Level(3);
  ASSERT_NE(PlayerData::Instance(), nullptr);
  EXPECT_EQ(PlayerData::Level(), 3);
  engine::StaticReset::RunAll();
}

// The record changes between the events, so each text can only come from the save just triggered:
// level 4 shows that resuming writes too, money 250 that quitting does.
TEST_F(DataManagerSave, PauseResumeAndQuitEachReplaceTheFile) {
  world.Get<engine::DataFolder>().SetPath(DataDir());
  world.CreateObject("Data").AddComponent<DataManager>();
  world.AppPause(true);
  EXPECT_EQ(Read(SaveFile()), R"({"level":1,"money":0})");
  PlayerData::Level(4);
  world.AppPause(false);
  EXPECT_EQ(Read(SaveFile()), R"({"level":4,"money":0})");
  PlayerData::Money(250);
  world.AppQuit();
  EXPECT_EQ(Read(SaveFile()), R"({"level":4,"money":250})");
  std::vector<std::string> left;
  for (auto& entry : fs::directory_iterator(SaveFile().parent_path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"PlayerData.json", "Progress.json"})) << "no temporary file stays behind";
}

TEST_F(DataManagerSave, ASaveAfterADirectoryWasKeptAsideSucceeds) {
  fs::create_directories(SaveFile());
  world.Get<engine::DataFolder>().SetPath(DataDir());
  world.CreateObject("Data").AddComponent<DataManager>();
  world.AppQuit();
  EXPECT_EQ(Read(SaveFile()), R"({"level":1,"money":0})");
}

TEST_F(DataManagerSave, AFailedSaveIsLoggedAndThePlayGoesOn) {
  // A regular file cannot hold the Saves directory, so the save fails whatever the user's
  // permissions are.
  std::ofstream(folder / "blocker") << "a file where the data folder should be";
  world.Get<engine::DataFolder>().SetPath(folder / "blocker");
  world.CreateObject("Data").AddComponent<DataManager>();
  // Started after the load, so the one line counted comes from the save.
  engine::LogCapture log;
  world.AppPause(true);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(PlayerData::Level(), 1);
}

// The values written equal the defaults, so three announcements for three writes show that no
// comparison with the old value suppresses one.
TEST_F(DataManagerSave, EveryWriteOfTheRecordIsAnnouncedEvenWhenUnchanged) {
  world.Get<engine::DataFolder>().SetPath(DataDir());
  world.CreateObject("Data").AddComponent<DataManager>();
  gametest::Listener& l = MakeListener("L");
  int changes = 0;
  DataManager::OnDataChanged.Sub(&l, [&] { ++changes; });
  PlayerData::Level(1);
  PlayerData::Level(1);
  PlayerData::Money(0);
  EXPECT_EQ(changes, 3);
}

TEST_F(DataManagerSave, TheLoadIsAnnouncedOnceBeforeTheFirstFrame) {
  world.Get<engine::DataFolder>().SetPath(DataDir());
  WriteSave(R"({"level":6,"money":0})");
  gametest::Listener& l = MakeListener("L");
  std::vector<int> seen;
  // The handler reads the record itself, so the 6 shows that the data is in place before the
  // announcement.
  DataManager::OnDataLoaded.Sub(&l, [&] { seen.push_back(PlayerData::Level()); });
  world.CreateObject("Data").AddComponent<DataManager>();
  EXPECT_TRUE(seen.empty());
  Frames(3);
  EXPECT_EQ(seen, std::vector<int>{6});
}

}  // namespace
