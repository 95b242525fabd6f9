/*
 * Drives the menu, lose and win screens through the signals the game sends them, and checks what
 * they announce in return. The first fixture notes start, stop, restart and next-level signals in
 * one journal, so the tests can check their order across different signals. A loss stops play at
 * once but shows its screen 3 s later, while a win shows at once; a level load makes both ready
 * for the next result. The second fixture replays short stories of catches, deaths and trap
 * strikes before a loss, and checks the title they lead to.
 */
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/SpikeTrap.h"
#include "src/ui/LoseOverlay.h"
#include "src/ui/MainMenuOverlay.h"
#include "src/ui/WinOverlay.h"
#include "tests/game/ui/UiFixture.h"

using Client::Scripts::BaseFollower;
using Client::Scripts::BasePlayer;
using Client::Scripts::BaseSecurity;
using Client::Scripts::BaseTrap;
using Client::Scripts::SpikeTrap;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::LoseOverlay;
using Client::Scripts::UI::MainMenuOverlay;
using Client::Scripts::UI::WinOverlay;

namespace {

// The tap-to-start menu, and the lose and win screens stored inactive; each screen's button covers the screen.
std::string ScreensScene() {
  // The start button is a child that fills the screen, so a tap needs no position. The picture
  // beside it is a separate object, whose scale the pulse test reads.
  const std::string menu = uitest::ScreenObject(
      "Menu",
      R"({"type": "MainMenuOverlay", "isActiveOnStartup": true,
          "_tapToStartImage": "@Canvas/Menu/TapToStart:Image", "_startButton": "@Canvas/Menu/Start:Button"})",
      true,
      R"({"name": "TapToStart", "components": [{"type": "Image"}]},)" +
          uitest::ScreenObject("Start", R"({"type": "Button"})"));
  const std::string lose = uitest::ScreenObject(
      "Lose", R"({"type": "LoseOverlay", "_restartButton": "@Canvas/Lose/Restart:Button"})", false,
      uitest::ScreenObject("Restart", R"({"type": "Button"})"));
  // The win screen has no button here, so its test calls SwitchToNextLevel directly.
  const std::string win = uitest::ScreenObject("Win", R"({"type": "WinOverlay"})", false);
  return uitest::Scene(menu + "," + lose + "," + win);
}

class Screens : public uitest::UiFixture {
 protected:
  // The listeners join before the first frame, so anything announced during that frame would show
  // up in the journal.
  Screens() {
    Start(ScreensScene());
    auto& l = MakeListener("Journal");
    GameManager::IsGameStarted.Sub(&l, [this](bool on) { journal.push_back(on ? "started" : "stopped"); });
    LevelManager::RestartLevelRequest.Sub(&l, [this] { journal.push_back("restart"); });
    LevelManager::NextLevelRequest.Sub(&l, [this] { journal.push_back("next"); });
    Frames(1);
  }
  MainMenuOverlay& Menu() { return At<MainMenuOverlay>("Canvas/Menu"); }
  LoseOverlay& Lose() { return At<LoseOverlay>("Canvas/Lose"); }
  WinOverlay& Win() { return At<WinOverlay>("Canvas/Win"); }
  float Pulse() { return world.Find("Canvas")->FindChild("Menu/TapToStart")->GetTransform().LocalScale().x; }
  // Asks for both the flag and the active object, because during an out animation the object is
  // still active although the screen already counts as hidden.
  bool Shown(BaseUIOverlay& o) { return !o.IsHidden && o.Owner().IsActiveSelf(); }

  gametest::Journal journal;
};

using MenuScreen = Screens;

TEST_F(MenuScreen, TheStartTapHidesTheMenuAndStartsPlayWhileThePictureKeepsPulsing) {
  EXPECT_TRUE(Shown(Menu()));
  EXPECT_FALSE(Lose().Owner().IsActiveSelf());
  EXPECT_FALSE(Win().Owner().IsActiveSelf());
  Tap();
  EXPECT_EQ(journal, gametest::Journal{"started"});
  EXPECT_TRUE(GameManager::IsGameStarted.Value());
  EXPECT_TRUE(Menu().IsHidden);
  Seconds(0.5f);
  EXPECT_FALSE(Menu().Owner().IsActiveSelf());
  // Two readings 0.2 s apart, taken while the menu's object is inactive, must differ; a pulse that
  // stopped with its object would give the same scale twice.
  const float a = Pulse();
  Seconds(0.2f);
  const float b = Pulse();
  EXPECT_NE(a, b) << "the pulse runs on while the menu is hidden";
  // Two more seconds of frames check the range: the picture's scale stays between 1 and 1.4, with
  // a small tolerance for rounding.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    EXPECT_GE(Pulse(), 1.f - 1e-4f);
    EXPECT_LE(Pulse(), 1.4f + 1e-4f);
  }
}

using LoseScreen = Screens;

// The first loss is at 0 s and the second at 1 s. At 2.9 s the screen is still down and at 3.1 s
// it is up, so the second loss did not push it back.
TEST_F(LoseScreen, TwoLossesStopPlayOnceAndShowTheScreenOnceAfterTheDelay) {
  LoseOverlay::OnLose.Pub();
  Seconds(1.f);
  LoseOverlay::OnLose.Pub();
  EXPECT_EQ(journal, gametest::Journal{"stopped"});
  Seconds(1.9f);
  EXPECT_FALSE(Lose().Owner().IsActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(Shown(Lose())) << "3 s after the first loss";
  Lose().Hide(0.f);
  // This runs to about 5.1 s, past the 4 s at which a screen scheduled by the second loss would
  // have come up.
  Seconds(2.f);
  EXPECT_FALSE(Lose().Owner().IsActiveSelf()) << "the second loss scheduled nothing";
}

// The load comes at 2 s, and the check at 4 s is well past the 3 s when the screen was due.
TEST_F(LoseScreen, ALevelLoadDuringTheDelayDropsTheScreenAndTheNextLossShowsItAgain) {
  LoseOverlay::OnLose.Pub();
  Seconds(2.f);
  LevelManager::OnLevelLoaded.Pub();
  Seconds(2.f);
  EXPECT_FALSE(Lose().Owner().IsActiveSelf());
  LoseOverlay::OnLose.Pub();
  // The second "stopped" shows that the load made the screen accept a loss again. No "started"
  // lies between the two, so stopping play is announced even when it is already stopped.
  EXPECT_EQ(journal, (gametest::Journal{"stopped", "stopped"}));
  Seconds(3.1f);
  EXPECT_TRUE(Shown(Lose()));
}

TEST_F(LoseScreen, RestartStartsPlayBeforeRequestingTheLevelAndHidesTheScreen) {
  // The menu's button covers the screen too, so it has to be gone before a tap can be meant for
  // the restart button. Clearing the journal drops the "started" of this tap.
  Tap();  // past the menu
  journal.clear();
  LoseOverlay::OnLose.Pub();
  Seconds(3.1f);
  ASSERT_TRUE(Shown(Lose()));
  Tap();
  // "started" has to come before "restart", so play is already on when the level is asked for
  // again.
  EXPECT_EQ(journal, (gametest::Journal{"stopped", "started", "restart"}));
  EXPECT_TRUE(Lose().IsHidden);
}

using WinScreen = Screens;

// The second win changes nothing: play is stopped once, and the screen is up without a frame
// having passed.
TEST_F(WinScreen, ShowsAtOnceOncePerLevelAndLeadsToTheNextLevel) {
  WinOverlay::OnWin.Pub();
  WinOverlay::OnWin.Pub();
  EXPECT_EQ(journal, gametest::Journal{"stopped"});
  EXPECT_FALSE(Win().IsHidden);
  EXPECT_TRUE(Win().Owner().IsActiveSelf());
  Win().SwitchToNextLevel();
  EXPECT_TRUE(Win().IsHidden);
  EXPECT_EQ(journal, (gametest::Journal{"stopped", "started", "next"}));
  LevelManager::OnLevelLoaded.Pub();
  WinOverlay::OnWin.Pub();
  EXPECT_FALSE(Win().IsHidden) << "a level load makes it ready again";
}

// The lose screen with its title, two prisoners, and a plate of spikes, a pair of jaws and a trap door.
struct TitleCase {
  const char* story;  // see LoseTitle::Play
  const char* title;
};
// Failures name the story, since several cases share a title and the title alone would not tell
// them apart.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.story; }

class LoseTitle : public uitest::UiFixture, public ::testing::WithParamInterface<TitleCase> {
 protected:
  // All three traps are the same component and differ only in settings: the jaws have a sticky
  // wall, the trap door has its raycast flag, and the plate has neither. The title must tell the
  // plate, SPIKED!, from the other two, CRUSHED!. The label starts as CAUGHT!, so a case that
  // expects other words also proves that the screen wrote them.
  LoseTitle() {
    const std::string lose = uitest::ScreenObject(
        "Lose",
        R"({"type": "LoseOverlay", "_restartButton": "@Canvas/Lose/Restart:Button", "_title": "@Canvas/Lose/Title:Label"})",
        false,
        uitest::ScreenObject("Restart", R"({"type": "Button"})") +
            R"(, {"name": "Title", "components": [{"type": "UIRect"}, {"type": "Label", "text": "CAUGHT!"}]})");
    Start(uitest::Scene(lose, R"(
        {"name": "A", "components": [{"type": "BasePlayer"}]},
        {"name": "B", "components": [{"type": "BasePlayer"}]},
        {"name": "Spikes", "components": [{"type": "SpikeTrap"}]},
        {"name": "Jaws", "components": [{"type": "SpikeTrap", "StickyWalls": ["@Jaws/Wall:StickyWall"]}],
         "children": [{"name": "Wall", "components": [{"type": "StickyWall"}]}]},
        {"name": "TrapDoor", "components": [{"type": "SpikeTrap", "IsRaycastTrap": true}]})"));
    Frames(1);
  }
  BasePlayer* Player(const std::string& name) { return &At<BasePlayer>(name); }
  BaseTrap* Trap(const std::string& name) { return name == "-" ? nullptr : &At<SpikeTrap>(name); }

  // Plays `story`, words of what the screen hears, in order: "lead P", "caught P" (the guard's catch, after which
  // P announces his own death), "dies P TRAP" (TRAP "-" for none), "struck TRAP", "frame" (the next frame),
  // "loaded" (a level load).
  void Play(const std::string& story) {
    // Each command reads its own arguments, so the loop always stands at the next command. In
    // "dies A - struck Spikes", "dies" takes "A" and "-", which gives a death with no trap, and
    // the loop goes on with "struck".
    std::istringstream words(story);
    for (std::string word, a, b; words >> word;) {
      if (word == "lead") {
        words >> a;
        BaseFollower::Lead.Value(Player(a));
      } else if (word == "caught") {
        words >> a;
        BaseSecurity::OnPlayerCatched.Pub(Player(a));
      } else if (word == "dies") {
        words >> a >> b;
        GameManager::OnPlayerDead.Pub(Player(a), Trap(b));
      } else if (word == "struck") {
        words >> a;
        BaseTrap::OnTrapStruck.Pub(Trap(a));
      } else if (word == "frame") {
        Frames(1);
      } else if (word == "loaded") {
        LevelManager::OnLevelLoaded.Pub();
      } else {
        // A misspelled word fails the test instead of being skipped, which would leave a shorter
        // story than the case describes.
        ADD_FAILURE() << "no such word: " << word;
      }
    }
  }
  std::string Title() { return At<engine::Label>("Canvas/Lose/Title").Text(); }
};

TEST_P(LoseTitle, SaysWhatEndedTheLastLead) {
  const auto& [story, title] = GetParam();
  // No frame passes unless the story says so, so a death and a strike written side by side happen
  // in the same frame.
  Play(story);
  LoseOverlay::OnLose.Pub();
  Seconds(3.1f);
  EXPECT_TRUE(!At<LoseOverlay>("Canvas/Lose").IsHidden) << story;
  EXPECT_EQ(Title(), title) << story;
}

// The two stories with a death on "-" differ only in "frame". With the strike in the same frame
// the death is put down to the spikes, SPIKED!; one frame later it no longer counts and the title
// falls back to GAME OVER.
INSTANTIATE_TEST_SUITE_P(
    Causes, LoseTitle,
    ::testing::Values(TitleCase{"lead A", "TIME'S UP"},                          // the countdown ran out on him
                      TitleCase{"lead A caught A", "CAUGHT!"},                   //
                      TitleCase{"lead A dies A - struck Spikes", "SPIKED!"},     // a flung body names no trap
                      TitleCase{"lead A dies A Jaws struck Jaws", "CRUSHED!"},   //
                      TitleCase{"lead A dies A TrapDoor", "CRUSHED!"},           //
                      TitleCase{"lead A caught A lead B dies B Spikes", "SPIKED!"},  // the last lead decides
                      TitleCase{"lead A dies B Spikes", "TIME'S UP"},            // a follower's death
                      TitleCase{"lead A dies A - frame struck Spikes", "GAME OVER"},  // a later strike is not his
                      TitleCase{"lead A caught A loaded lead B", "TIME'S UP"}));  // a new level forgets the old

}  // namespace
