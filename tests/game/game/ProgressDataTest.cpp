// The progress store: stars from a win's count, the best kept, purchases out of the money, and its file beside the
// save file, read back or kept aside when unusable.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "src/game/DataManager.h"
#include "src/game/ProgressData.h"
#include "tests/game/game/FlowFixture.h"

using Client::Scripts::PlayerData;
using Client::Scripts::ProgressData;
using Client::Scripts::Managers::DataManager;
using flowtest::FlowFixture;
using Purchase = ProgressData::Purchase;

namespace Client::Scripts {
// Stands in the namespace of ProgressData because GoogleTest finds PrintTo by the argument's type;
// a failed comparison then shows both records as JSON.
void PrintTo(const ProgressData& d, std::ostream* os) { *os << d.ToJson(); }
}  // namespace Client::Scripts

namespace {

namespace fs = std::filesystem;

struct StarsCase {
  int escaped;
  int forAllStars;  // the escapes that earn three: the level's prisoners, or fewer where some must die
  int stars;
};

// All the escapes asked for, or more, give three stars, at least half give two and anything less
// gives one, even no escape at all. So 3 of 5 and 1 of 2 earn two, while 2 of 5 earns one. A count
// of 0 is met by any win and gives three.
TEST(ProgressStars, AWinGivesOneToThreeStarsFromTheShareOfTheEscapesThatEarnThree) {
  const std::vector<StarsCase> cases = {
      {5, 5, 3}, {4, 5, 2}, {3, 5, 2}, {2, 5, 1}, {1, 5, 1}, {1, 1, 3}, {1, 2, 2},
      {2, 4, 2}, {1, 3, 1}, {2, 3, 2}, {6, 5, 3}, {0, 4, 1}, {1, 0, 3},
      {7, 6, 3}, {3, 6, 2}, {2, 6, 1}, {2, 2, 3}, {4, 2, 3},
  };
  for (const StarsCase& c : cases)
    EXPECT_EQ(ProgressData::StarsFor(c.escaped, c.forAllStars), c.stars) << c.escaped << " for " << c.forAllStars;
}

class ProgressStore : public FlowFixture {
 protected:
  fs::path ProgressPath() const { return DataDir() / "Saves" / "Progress.json"; }
  void WriteProgress(const std::string& text) {
    fs::create_directories(ProgressPath().parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load reads it.
    std::ofstream(ProgressPath()) << text;
  }
  void Load() {
    // The folder has to be set before the DataManager is added, since the record is already read
    // when Load returns, with no frame run.
    world.Get<engine::DataFolder>().SetPath(DataDir());
    world.CreateObject("Data").AddComponent<DataManager>();
  }
};

TEST_F(ProgressStore, TheBestStarsOfALevelAreKeptAndEachWinIsAnnounced) {
  gametest::Listener& l = MakeListener("L");
  std::vector<std::pair<int, int>> earned;
  ProgressData::OnStarsEarned.Sub(&l, [&](int level, int stars) { earned.emplace_back(level, stars); });
  ProgressData::Earn(3, 2);
  // A poorer win leaves the best of 2 stars in place, yet it is announced with its own single
  // star.
  ProgressData::Earn(3, 1);
  ProgressData::Earn(1, 3);
  EXPECT_EQ(ProgressData::Stars(3), 2);
  EXPECT_EQ(ProgressData::Stars(1), 3);
  // A level skipped between two earned ones and a level beyond the last both read as 0 stars.
  EXPECT_EQ(ProgressData::Stars(2), 0);
  EXPECT_EQ(ProgressData::Stars(4), 0);
  EXPECT_EQ(earned, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}, {1, 3}}));
}

struct BuyCase {
  const char* name;
  int money;
  bool owned;
  int price;
  Purchase result;
  int moneyAfter;
  friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressBuy : public ProgressStore, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ProgressBuy, ALookIsBoughtOnceAndOnlyWithEnoughMoney) {
  const BuyCase& c = GetParam();
  Load();
  PlayerData::Money(c.money);
  if (c.owned) {
    // Bought at price 0, so the money under test stays as set, and before the listener is added,
    // so this purchase is not counted below.
    ASSERT_EQ(ProgressData::Buy("cap_red", 0), Purchase::Bought);
  }
  gametest::Listener& l = MakeListener("L");
  int bought = 0;
  ProgressData::OnLookBought.Sub(&l, [&](const std::string& look, int price) {
    EXPECT_EQ(look, "cap_red");
    EXPECT_EQ(price, c.price);
    ++bought;
  });
  EXPECT_EQ(ProgressData::Buy("cap_red", c.price), c.result);
  EXPECT_EQ(PlayerData::Money(), c.moneyAfter);
  // Only a purchase that goes through is announced; a refused one leaves the count at 0.
  EXPECT_EQ(bought, c.result == Purchase::Bought ? 1 : 0);
  EXPECT_EQ(ProgressData::Owns("cap_red"), c.owned || c.result == Purchase::Bought);
  EXPECT_TRUE(ProgressData::Worn().empty()) << "buying is not wearing";
}

// The limits lie at the price itself: 300 buys for 300 and leaves 0, 299 is refused and stays 299.
// A look already owned costs nothing the second time.
INSTANTIATE_TEST_SUITE_P(ProgressStore, ProgressBuy,
                         ::testing::Values(BuyCase{"Enough", 500, false, 300, Purchase::Bought, 200},
                                           BuyCase{"Exactly", 300, false, 300, Purchase::Bought, 0},
                                           BuyCase{"Short", 299, false, 300, Purchase::NotEnoughMoney, 299},
                                           BuyCase{"AlreadyOwned", 500, true, 300, Purchase::AlreadyOwned, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStore, OnlyAnOwnedLookOrTheFreeOneIsWorn) {
  Load();
  // A look that is not owned is refused quietly; the same call takes effect once the look has been
  // bought.
  ProgressData::Wear("stripes");
  EXPECT_TRUE(ProgressData::Worn().empty());
  PlayerData::Money(100);
  ASSERT_EQ(ProgressData::Buy("stripes", 100), Purchase::Bought);
  ProgressData::Wear("stripes");
  EXPECT_EQ(ProgressData::Worn(), "stripes");
  ProgressData::Wear("");
  EXPECT_TRUE(ProgressData::Worn().empty());
}

TEST_F(ProgressStore, TheChosenLookAndTheStarsSurviveARestart) {
  {
    // The first run has a world of its own, which quits and is destroyed at the end of this block,
    // before the second run loads.
    engine::World first;
    engine::CreateServices(first);
    first.Get<engine::DataFolder>().SetPath(DataDir());
    first.CreateObject("Data").AddComponent<DataManager>();
    PlayerData::Money(700);
    ASSERT_EQ(ProgressData::Buy("cap_blue", 400), Purchase::Bought);
    ProgressData::Wear("cap_blue");
    ProgressData::Earn(2, 3);
    ProgressData::Unlock(3);
    first.AppQuit();
  }
  // The progress and the money are static and would outlive the first world. Without this reset
  // the checks below could pass on leftovers in memory instead of on what was read from the files.
  engine::StaticReset::RunAll();
  Load();
  EXPECT_EQ(ProgressData::Worn(), "cap_blue");
  EXPECT_TRUE(ProgressData::Owns("cap_blue"));
  EXPECT_EQ(ProgressData::Stars(2), 3);
  EXPECT_EQ(ProgressData::Furthest(), 3);
  // 700 less the 400 paid for the look.
  EXPECT_EQ(PlayerData::Money(), 300);
}

struct FileCase {
  const char* name;
  const char* file;
  ProgressData record;  // what loading gives
  // Whether the file is found afterwards under its own name with ".bad" added.
  bool keptAsBad;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressFile : public ProgressStore, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ProgressFile, TheFileGivesItsRecordAndAnUnusableOneIsKeptAsideWithoutTouchingTheMoney) {
  const FileCase& c = GetParam();
  WriteSave(R"({"level":4,"money":900})");
  WriteProgress(c.file);
  // Has to be in place before Load, which is where an unusable file is logged: one line for it,
  // none for a usable one.
  engine::LogCapture log;
  Load();
  ASSERT_NE(ProgressData::Instance(), nullptr);
  EXPECT_EQ(*ProgressData::Instance(), c.record);
  EXPECT_EQ(PlayerData::Money(), 900);
  EXPECT_EQ(PlayerData::Level(), 4);
  EXPECT_EQ(fs::exists(ProgressPath().string() + ".bad"), c.keptAsBad);
  EXPECT_EQ(log.Lines().size(), c.keptAsBad ? 1u : 0u);
  // Quitting must not carry any of the progress over into the save file, whose text is compared
  // whole.
  world.AppQuit();
  EXPECT_EQ(Read(SaveFile()), R"({"level":4,"money":900})") << "the save file keeps its two members";
}

// Builds the expected record in member order; the cases without looks leave out the last two
// arguments.
ProgressData Record(int furthest, int place, std::vector<int> stars, std::vector<std::string> owned = {},
                    std::string worn = {}) {
  return {furthest, place, std::move(stars), std::move(owned), std::move(worn)};
}

// Members that are missing take their defaults, furthest 1 and place 0, and unknown ones are
// skipped. One bad member makes the whole file unusable: the truncated text names furthest 3, but
// the record still starts from 1.
INSTANTIATE_TEST_SUITE_P(
    ProgressStore, ProgressFile,
    ::testing::Values(
        FileCase{"Stored", R"({"furthest":6,"place":4,"stars":[3,2,0,1],"owned":["cap_red"],"worn":"cap_red"})",
                 Record(6, 4, {3, 2, 0, 1}, {"cap_red"}, "cap_red"), false},
        FileCase{"UnknownMembersIgnored", R"({"furthest":2,"hints":{"a":1},"coins":5})", Record(2, 0, {}), false},
        FileCase{"Empty object", "{}", Record(1, 0, {}), false},
        FileCase{"NotJson", "furthest=3", Record(1, 0, {}), true},
        FileCase{"Truncated", R"({"furthest":3,"sta)", Record(1, 0, {}), true},
        FileCase{"StarsBeyondThree", R"({"stars":[4]})", Record(1, 0, {}), true},
        FileCase{"NegativeStars", R"({"stars":[-1]})", Record(1, 0, {}), true},
        FileCase{"FurthestZero", R"({"furthest":0})", Record(1, 0, {}), true},
        FileCase{"PlaceAString", R"({"place":"4"})", Record(1, 0, {}), true},
        FileCase{"WornNotOwned", R"({"owned":["a"],"worn":"b"})", Record(1, 0, {}), true},
        FileCase{"OwnedNotNames", R"({"owned":[1,2]})", Record(1, 0, {}), true}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest does not allow spaces in the names of parameterized tests, so "Empty object"
      // becomes "Emptyobject".
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name;
    });

}  // namespace
