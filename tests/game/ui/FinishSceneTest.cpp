// The finish scene: the wait, the fade around the level close, the count of the freed prisoners and of the
// reward, the next button, and the reset.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/MainCamera.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/DataManager.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"
#include "src/characters/BasePlayer.h"
#include "src/game/Level.h"
#include "src/ui/FinishScene.h"
#include "tests/game/ui/UiFixture.h"

using Client::Scripts::PlayerData;
using Client::Scripts::ProgressData;
using Client::Scripts::Managers::DataManager;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::FinishScene;

namespace {

std::string Star(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "UIRect"}, {"type": "Image", "color": [0.3, 0.3, 0.3],
             "pointerTarget": false}]},)";
}

std::string FinishSceneScene() {
  const std::string ui = R"({"name": "Fade", "components": [{"type": "Image", "alpha": 0, "pointerTarget": false}]},)" +
                         uitest::ScreenObject("Counter", R"({"type": "Label", "text": "X 0"})") + "," +
                         uitest::ScreenObject("Money", R"({"type": "Label", "text": "0$"})") + "," +
                         uitest::ScreenObject("Next", R"({"type": "Button"})") + "," +
                         R"({"name": "Wallet", "components": [{"type": "UIRect"}, {"type": "Label", "text": "0",
                             "pointerTarget": false}, {"type": "Wallet", "_text": "@Canvas/Wallet:Label"}]},)" +
                         Star("Star1") + Star("Star2") + Star("Star3") +
                         R"({"name": "Title", "components": [{"type": "UIRect"}, {"type": "Label", "text": "-",
                             "pointerTarget": false}]},
                           {"name": "Panel", "components": [{"type": "UIRect"}, {"type": "UIGroup"}]},)" +
                         R"({"name": "AllEscaped", "active": false, "components": [{"type": "UIRect"},
                             {"type": "Label", "text": "ALL LEVELS ESCAPED", "pointerTarget": false}]})";
  return uitest::Scene(ui, R"({"name": "Camera", "position": [0, 10, -10], "components": [{"type": "MainCamera"}]},
      {"name": "Levels", "components": [{"type": "LevelManager", "prefabsLevels": ["levels/a.json", "levels/b.json"]}]},
      {"name": "Finish", "position": [5, 5, 5], "components": [{"type": "FinishScene", "_scene": "@Finish/Stage",
        "_player": "@Finish/Stage/Model", "_nextButton": "@Canvas/Next:Button", "_fadeImg": "@Canvas/Fade:Image",
        "_freePlayersCounterText": "@Canvas/Counter:Label", "_moneyText": "@Canvas/Money:Label",
        "_levelManager": "@Levels:LevelManager", "_allEscaped": "@Canvas/AllEscaped",
        "_wallet": "@Canvas/Wallet:Wallet",
        "_stars": ["@Canvas/Star1:Image", "@Canvas/Star2:Image", "@Canvas/Star3:Image"], "_starColor": [1, 0.8, 0.2],
        "_title": "@Canvas/Title:Label", "_panel": "@Canvas/Panel:UIGroup", "_follower": "templates/fig.json",
        "_groupSpots": [[-1, 0, -1], [1, 0, -1], [0, 0, -2]]}],
       "children": [{"name": "Stage", "active": false, "children": [{"name": "Model"}]}]})");
}

// Two levels in play order, bare of any level behaviour.
const gametest::Files kLevels = {{"levels/a.json", R"({"name": "LevelA"})"},
                                  {"levels/b.json", R"({"name": "LevelB"})"},
                                  {"templates/fig.json", R"({"name": "Fig"})"},
                                  // four prisoners, of whom one must die for the rest
                                  {"levels/trap.json", R"({"name": "LevelTrap",
                                      "components": [{"type": "Level", "_escapesForAllStars": 3}], "children": [
                                      {"name": "P1", "components": [{"type": "BasePlayer", "IsLead": true}]},
                                      {"name": "P2", "components": [{"type": "BasePlayer"}]},
                                      {"name": "P3", "components": [{"type": "BasePlayer"}]},
                                      {"name": "P4", "components": [{"type": "BasePlayer"}]}]})"}};

constexpr float kCloseAt = 1.3f;  // the 1 s wait and the 0.3 s fade
constexpr float kCountAt = 1.6f;  // and the 0.3 s fade back and pause

class FinishSceneTest : public uitest::UiFixture {
 protected:
  FinishSceneTest() {
    Start(FinishSceneScene(), kLevels);
    auto& l = MakeListener("Journal");
    GameManager::IsGameStarted.Sub(&l, [this](bool on) { Note(on ? "started" : "stopped"); });
    LevelManager::CloseLevelRequest.Sub(&l, [this] { Note("close"); });
    LevelManager::NextLevelRequest.Sub(&l, [this] { Note("next"); });
    DataManager::SaveRequest.Sub(&l, [this] { Note("save"); });
    Frames(1);
  }
  void Note(const std::string& what) { journal.push_back(what); }
  // Seconds since the win.
  float Since() const { return static_cast<float>(world.GetTime().time - won); }
  void Win(int n) {
    FinishScene::OnWin.Pub(n);
    won = world.GetTime().time;
  }
  engine::Label& Counter() { return At<engine::Label>("Canvas/Counter"); }
  engine::Label& Money() { return At<engine::Label>("Canvas/Money"); }
  engine::Button& Next() { return At<engine::Button>("Canvas/Next"); }
  engine::SceneObject& Stage() { return *world.Find("Camera")->FindChild("Finish/Stage"); }
  float Fade() { return At<engine::Image>("Canvas/Fade").Alpha(); }
  engine::Label& Wallet() { return At<engine::Label>("Canvas/Wallet"); }
  // How many stars show the won colour.
  int StarsFilled() {
    int filled = 0;
    for (const char* star : {"Canvas/Star1", "Canvas/Star2", "Canvas/Star3"})
      filled += At<engine::Image>(star).Color().x > 0.9f ? 1 : 0;
    return filled;
  }
  engine::SceneObject& AllEscaped() { return *world.Find("Canvas")->FindChild("AllEscaped"); }
  // Runs the count of a win with one freed to its end, when the next button reacts.
  void WinAndCount() {
    Win(1);
    while (!Next().Interactable() && Since() < 10.f) Frames(1);
    ASSERT_TRUE(Next().Interactable());
  }
  static float ScaleOf(const engine::Component& c) { return c.GetTransform().LocalScale().x; }

  gametest::Journal journal;
  double won = 0.0;
};

struct CountCase {
  int freed;
  // The freed share 0.75 s: 3 give a step of 0.25 and 5 give 0.15. With none freed the step is
  // that of one, 0.75.
  float step;  // seconds per counter step
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.freed; }
};

class FinishSceneCount : public FinishSceneTest, public ::testing::WithParamInterface<CountCase> {};

// Every label text change, with the seconds since the count began, until the button reacts.
TEST_P(FinishSceneCount, CountsThePrisonersThenTheRewardThenFreesTheButton) {
  const CountCase& c = GetParam();
  Win(c.freed);
  std::vector<std::pair<float, std::string>> counter;
  std::string money = Money().Text();
  float moneyGrows = -1.f, usable = -1.f;
  // The ten-second limit ends the loop if the button never comes on; usable then stays -1 and its
  // check fails.
  while (usable < 0.f && Since() < 10.f) {
    Frames(1);
    const float t = Since() - kCountAt;
    // The first frame already records "X 0", about 1.58 s before the count begins, which is why
    // times are compared only from the first real step on.
    if (counter.empty() || counter.back().second != Counter().Text()) counter.emplace_back(t, Counter().Text());
    if (moneyGrows < 0.f && ScaleOf(Money()) > 0.f) moneyGrows = t;
    money = Money().Text();
    if (Next().Interactable()) usable = t;
  }
  const float frame = uitest::kFrame * 1.5f;
  ASSERT_EQ(counter.size(), static_cast<std::size_t>(c.freed + 1));
  for (int i = 0; i <= c.freed; ++i) {
    EXPECT_EQ(counter[i].second, "X " + std::to_string(i));
    if (i > 0) {
      EXPECT_NEAR(counter[i].first, i * c.step, frame) << i;
    }
  }
  // The reward appears one step after the last prisoner. With 3 freed that is 4 * 0.25 = 1 s, and
  // the button follows at 1 + 0.25 + 0.5 = 1.75 s; with none freed they come at 0.75 s and 2.5 s.
  EXPECT_NEAR(moneyGrows, (c.freed + 1) * c.step, frame);
  EXPECT_EQ(money, std::to_string(100 * c.freed) + "$");
  // The reward's count ends (its eased value may round to the end a little earlier) as the button comes on.
  EXPECT_NEAR(usable, (c.freed + 1) * c.step + 0.25f + 2 * c.step, frame);
  Seconds(c.step);
  EXPECT_FLOAT_EQ(ScaleOf(Counter()), 1.5f) << "the last pop stays";
  EXPECT_FLOAT_EQ(ScaleOf(Money()), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(FinishScene, FinishSceneCount,
                         ::testing::Values(CountCase{1, 0.75f}, CountCase{3, 0.25f}, CountCase{5, 0.15f},
                                           CountCase{0, 0.75f}),
                         [](const auto& info) { return "Freed" + std::to_string(info.param.freed); });

TEST_F(FinishSceneTest, WaitsThenFadesOutClosesTheLevelBehindTheFadeAndFadesBackInOnTheStage) {
  Win(3);
  Seconds(0.9f);
  EXPECT_EQ(journal, gametest::Journal{"save"}) << "the second's wait, the win banked at once";
  EXPECT_FLOAT_EQ(Fade(), 0.f);
  Seconds(0.15f);
  EXPECT_EQ(journal, (gametest::Journal{"save", "stopped"}));
  engine::SceneObject* staged = world.Find("Camera")->FindChild("Finish");
  ASSERT_NE(staged, nullptr) << "in front of the camera";
  EXPECT_EQ(staged->GetTransform().LocalPosition(), engine::Vec3(0.f));
  EXPECT_GT(Fade(), 0.f);
  EXPECT_FALSE(Stage().IsActiveSelf());
  Seconds(kCloseAt - Since() + 0.02f);
  EXPECT_EQ(journal, (gametest::Journal{"save", "stopped", "close"}));
  EXPECT_TRUE(Stage().IsActiveSelf());
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Fade(), 0.f);
  EXPECT_FLOAT_EQ(Stage().FindChild("Model")->GetTransform().LocalScale().x, 1.f) << "the model has grown in";
}

TEST_F(FinishSceneTest, TheNextButtonReactsOnlyOnceTheRewardIsCountedAndResetsTheScreen) {
  PlayerData::Money(250);
  Win(2);
  // Two freed: the count takes 3 steps of 0.375 s, the grow-in 0.25 s and the reward 0.75 s.
  const std::vector<float> tries = {0.5f, 1.2f, 1.5f, 2.f, 3.f, kCountAt + 2.05f};
  for (float at : tries) {
    Seconds(at - Since());
    Tap();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "next"), 0) << "at " << at;
  }
  Seconds(0.2f);
  journal.clear();
  Tap();
  EXPECT_EQ(journal, (gametest::Journal{"started", "next"}));
  EXPECT_EQ(Counter().Text(), "X 0");
  EXPECT_EQ(Money().Text(), "0$");
  EXPECT_FLOAT_EQ(ScaleOf(Money()), 0.f);
  EXPECT_FALSE(Stage().IsActiveSelf());
  EXPECT_EQ(PlayerData::Money(), 450) << "banked at the win, not at the tap";
}

struct NextCase {
  const char* name;
  int played;        // the level won, of two
  bool allEscaped;   // the next button first says every level is done
  int next;          // the level that follows
  friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }
};

class FinishSceneNext : public FinishSceneTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(FinishSceneNext, AfterTheLastLevelTheNextButtonSaysEveryLevelIsDoneBeforeLevelOneFollows) {
  const NextCase& c = GetParam();
  PlayerData::Level(c.played);
  WinAndCount();
  journal.clear();
  Tap();
  if (c.allEscaped) {
    EXPECT_TRUE(AllEscaped().IsActiveSelf());
    EXPECT_TRUE(journal.empty()) << "no level yet";
    Seconds(1.f);
    EXPECT_FLOAT_EQ(AllEscaped().GetTransform().LocalScale().x, 1.f) << "the card has popped in";
    Tap();
    Seconds(1.4f);
    EXPECT_TRUE(journal.empty()) << "the word stays its time, and a tap neither skips nor repeats it";
    Seconds(0.15f);
  }
  EXPECT_EQ(journal, (gametest::Journal{"started", "next"}));
  EXPECT_FALSE(AllEscaped().IsActiveSelf());
  EXPECT_FALSE(Stage().IsActiveSelf());
  EXPECT_EQ(PlayerData::Level(), c.next);
}

INSTANTIATE_TEST_SUITE_P(FinishScene, FinishSceneNext,
                         ::testing::Values(NextCase{"FirstOfTwo", 1, false, 2}, NextCase{"LastOfTwo", 2, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A win banks 100 per escaped prisoner once: at the win, saved at once, not again for a second notification of the
// same win nor for a double tap on the next button; the wallet counts the reward in while the reward counts up.
TEST_F(FinishSceneTest, AWinBanksItsRewardOnceAndTheWalletCountsItIn) {
  PlayerData::Money(250);
  Win(2);
  EXPECT_EQ(PlayerData::Money(), 450);
  FinishScene::OnWin.Pub(2);
  Seconds(kCountAt + 0.1f);
  EXPECT_EQ(PlayerData::Money(), 450) << "one win, one reward";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "save"), 1);
  EXPECT_EQ(Wallet().Text(), "250") << "the reward has not landed yet";
  while (!Next().Interactable() && Since() < 10.f) Frames(1);
  EXPECT_EQ(Wallet().Text(), "450");
  Tap();
  Tap();
  Frames(1);
  Tap();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "next"), 1);
  EXPECT_EQ(PlayerData::Money(), 450);
  WinAndCount();
  EXPECT_EQ(PlayerData::Money(), 550) << "the next win banks its own";
}

// Without a level loaded there are no prisoners to fall short of: every win is worth three stars here.
TEST_F(FinishSceneTest, TheStarsWonFillOneByOneAfterTheRewardAndAreKeptForTheLevel) {
  PlayerData::Level(1);
  WinAndCount();
  EXPECT_EQ(StarsFilled(), 0) << "the stars follow the reward";
  std::vector<int> filled;
  for (int i = 0; i < 80; ++i) {
    Frames(1);
    if (filled.empty() || filled.back() != StarsFilled()) filled.push_back(StarsFilled());
  }
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ProgressData::Stars(1), 3);
  EXPECT_EQ(ProgressData::Furthest(), 2) << "the next level is open";
  Tap();
  EXPECT_EQ(StarsFilled(), 0) << "the screen is put back";
}

// A level that gives three stars for fewer than its prisoners gives them for its own count, while the banner still
// counts all of its prisoners.
TEST_F(FinishSceneTest, ALevelThatCostsAPrisonerGivesThreeStarsForItsOwnCount) {
  PlayerData::Level(1);
  auto level = LoadTemplate("levels/trap.json");
  ASSERT_TRUE(level);
  engine::Instantiate(world, *level).GetComponent<Client::Scripts::Level>()->Load();
  Win(3);
  while (!Next().Interactable() && Since() < 10.f) Frames(1);
  Seconds(1.5f);
  EXPECT_EQ(At<engine::Label>("Canvas/Title").Text(), "3 OF 4 ESCAPED");
  EXPECT_EQ(StarsFilled(), 3);
  EXPECT_EQ(ProgressData::Stars(1), 3);
}

struct GroupCase {
  int escaped;
  int prisoners;      // of the level
  const char* title;  // the banner
  int figures;        // beside the lead on the podium (as many as there are spots)
  int stars;
};

class FinishSceneGroup : public FinishSceneTest, public ::testing::WithParamInterface<GroupCase> {};

// The level's prisoners are in Level::Players when the vehicle leaves; the screen comes in only with its scene.
TEST_P(FinishSceneGroup, TheBannerAndThePodiumShowWhoEscapedOfTheLevelsPrisoners) {
  const GroupCase& c = GetParam();
  for (int i = 0; i < c.prisoners; ++i)
    Client::Scripts::Level::Players.emplace_back(
        &world.CreateObject(fmt::format("P{}", i)).AddComponent<Client::Scripts::BasePlayer>());
  engine::UIGroup& panel = At<engine::UIGroup>("Canvas/Panel");
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.f);
  Win(c.escaped);
  Seconds(kCloseAt - 0.05f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.f) << "no panel before its scene";
  Seconds(0.15f);
  EXPECT_GT(panel.Alpha(), 0.f);
  EXPECT_LT(panel.Alpha(), 1.f) << "it fades in with the scene";
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 1.f);
  EXPECT_EQ(At<engine::Label>("Canvas/Title").Text(), c.title);
  engine::SceneObject& model = *Stage().FindChild("Model");
  EXPECT_EQ(static_cast<int>(model.Children().size()), c.figures);
  while (!Next().Interactable() && Since() < 10.f) Frames(1);
  Seconds(1.5f);
  EXPECT_EQ(StarsFilled(), c.stars);
  Tap();
  Frames(1);
  EXPECT_TRUE(model.Children().empty()) << "the group leaves with the screen";
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(FinishScene, FinishSceneGroup,
                         ::testing::Values(GroupCase{4, 4, "ALL ESCAPED", 3, 3},
                                           GroupCase{4, 5, "4 OF 5 ESCAPED", 3, 2},
                                           GroupCase{2, 5, "2 OF 5 ESCAPED", 1, 1},
                                           GroupCase{1, 1, "ALL ESCAPED", 0, 3},
                                           GroupCase{6, 6, "ALL ESCAPED", 3, 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.escaped) + "Of" + std::to_string(info.param.prisoners);
                         });

}  // namespace
