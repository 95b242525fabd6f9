// The player's progress across runs of the executable: a win banks its reward and stars, the level map replays a
// level without losing the player's place, and a look bought from the start screen is kept; each run ends with a
// quit and the next one reads what it saved.
#include <fstream>
#include <sstream>

#include "tests/app/HeadlessFixture.h"

namespace {

// Screen points of the start screen's buttons on the default 1080 x 1920 screen, from the bottom left.
constexpr const char* kLevelsButton = "200 130";
constexpr const char* kLooksButton = "880 130";
constexpr const char* kFirstMapEntry = "148 1522";  // level 1, the first of a row of five
constexpr const char* kThirdLook = "850 1345";      // the first row's last look, the third of the wardrobe

class ProgressRun : public apptest::HeadlessGame {
 protected:
  nlohmann::json Saved(const char* file) {
    std::ifstream in(folder / "data" / "Saves" / file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
  // A route of level 1 (win or lose), its quit left out.
  static std::string LevelOne(const char* proof = "win") {
    std::ifstream in(std::string(CELLBREAK_CONTENT_DIR) + "/levels/first_steps." + proof + ".txt");
    std::string script, line;
    while (std::getline(in, line))
      if (line.find("quit") == std::string::npos) script += line + "\n";
    return script;
  }
  static std::string Tap(int frame, const char* at) {
    return std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release\n";
  }
};

TEST_F(ProgressRun, ALossBanksNothingAndEarnsNoStars) {
  StoreLevel(1);
  const auto lost = Run(3000, LevelOne("lose") + "2900 quit\n", "--level 1");
  ASSERT_FALSE(FramesOf(lost, "LoseOverlay.OnLose", nlohmann::json::array()).empty());
  EXPECT_EQ(Saved("PlayerData.json"), (nlohmann::json{{"level", 1}, {"money", 0}}));
  EXPECT_EQ(Saved("Progress.json")["stars"], nlohmann::json::array());
}

TEST_F(ProgressRun, AWinTheMapsReplayAndAPurchaseAreEachKeptForTheNextRun) {
  StoreLevel(1);
  const auto won = Run(3000, LevelOne() + "1500 quit\n", "--level 1");
  EXPECT_EQ(FramesOf(won, "ProgressData.OnStarsEarned", {1, 3}).size(), 1u);
  EXPECT_EQ(Saved("PlayerData.json"), (nlohmann::json{{"level", 2}, {"money", 400}}));
  nlohmann::json progress = Saved("Progress.json");
  EXPECT_EQ(progress["stars"], nlohmann::json::array({3}));
  EXPECT_EQ(progress["furthest"], 2);

  const auto replayed = Run(400, Tap(30, kLevelsButton) + Tap(60, kFirstMapEntry) + "200 quit\n");
  EXPECT_EQ(FramesOf(replayed, "LevelManager.ReplayLevelRequest", {1}).size(), 1u);
  EXPECT_EQ(FramesOf(replayed, "GameManager.IsGameStarted", {true}).size(), 1u);
  EXPECT_EQ(Saved("PlayerData.json"), (nlohmann::json{{"level", 1}, {"money", 400}})) << "the stored level";
  progress = Saved("Progress.json");
  EXPECT_EQ(progress["place"], 2) << "the player's place is kept";
  EXPECT_EQ(progress["furthest"], 2);

  const auto bought = Run(400, Tap(30, kLooksButton) + Tap(70, kThirdLook) + "120 quit\n");
  EXPECT_EQ(FramesOf(bought, "ProgressData.OnLookBought", {"sunny", 300}).size(), 1u);
  EXPECT_EQ(Saved("PlayerData.json"), (nlohmann::json{{"level", 1}, {"money", 100}}));
  progress = Saved("Progress.json");
  EXPECT_EQ(progress["owned"], nlohmann::json::array({"sunny"}));
  EXPECT_EQ(progress["worn"], "sunny");
  EXPECT_EQ(progress["stars"], nlohmann::json::array({3}));
  EXPECT_TRUE(FramesOf(bought, "GameManager.IsGameStarted", {true}).empty()) << "no button started the level";
}

// --level plays as if the save said that level: the place of an earlier run goes with it, and a win leads on.
TEST_F(ProgressRun, TheLevelOptionIsNoReplay) {
  StoreLevel(5);
  std::ofstream(folder / "data" / "Saves" / "Progress.json") << R"({"furthest":5,"place":5})";
  const auto won = Run(3000, LevelOne() + "1500 quit\n", "--level 1");
  EXPECT_TRUE(FramesOf(won, "LevelManager.ReplayLevelRequest", {1}).empty());
  EXPECT_EQ(FramesOf(won, "LevelManager.LoadLevelRequest", {2}).size(), 1u) << "the next level, not the old place";
  EXPECT_EQ(Saved("Progress.json")["place"], 2);
  EXPECT_EQ(Saved("Progress.json")["furthest"], 5);
}

}  // namespace
