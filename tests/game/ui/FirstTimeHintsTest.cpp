// First-time hints: the mechanics a level has are read from its objects; each is explained once, one card at a
// time, and remembered in the saves, where a bad file means they are explained again; the cards catch no pointer;
// a new lead after a death is called out every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/ui/UI.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/ui/FirstTimeHints.h"
#include "src/ui/GameOverlay.h"
#include "src/ui/LeadCallout.h"
#include "src/ui/LevelMechanics.h"
#include "tests/game/frame/YardFixture.h"
#include "tests/game/game/ShippedGame.h"

namespace Client::Scripts::UI {
// Sits in the enum's own namespace so that googletest finds it by argument-dependent lookup and
// prints a mechanic's name instead of its number. The value is the index, so the names must be in
// value order from 0.
void PrintTo(Mechanic m, std::ostream* os) { *os << engine::EnumNames<Mechanic>::names[static_cast<int>(m)]; }
}  // namespace Client::Scripts::UI

namespace {

namespace fs = std::filesystem;

using Client::Scripts::BasePlayer;
using Client::Scripts::Level;
using Client::Scripts::UI::GameOverlay;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::FirstTimeHints;
using Client::Scripts::UI::LeadCallout;
using Client::Scripts::UI::Mechanic;
using Client::Scripts::UI::ObjectsOf;

// Waits below are written as seconds divided by this step and cast to int. The cast truncates, so
// a wait may come out a frame short; the limits tested leave room for that.
constexpr float kFrame = 1.f / 60.f;
// Taken from the table of names, so a mechanic added there is also searched for by the loop below.
constexpr int kMechanics = static_cast<int>(std::size(engine::EnumNames<Mechanic>::names));

// --- Which mechanics a level has ---

struct ContentCase {
  const char* name;
  // Pasted right after the lead's object in the JSON, so a non-empty text has to begin with a
  // comma, as what At() returns does.
  std::string children;  // objects of the level beside its lead
  bool handWrite;
  // The complete set: a mechanic found beyond these fails the case just as a missing one does.
  std::set<Mechanic> mechanics;
  friend void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }
};

class LevelMechanicsOf : public gametest::ShippedGameFixture, public ::testing::WithParamInterface<ContentCase> {};

// Builds a one-lead level around the case's objects, then asks ObjectsOf about each mechanic in
// turn and gathers those that return something. Comparing whole sets also shows which mechanics an
// object must not count as.
TEST_P(LevelMechanicsOf, ALevelShowsTheMechanicsOfItsOwnObjects) {
  const ContentCase& c = GetParam();
  UseShippedContent(
      {{"levels/t.json", R"({"name": "T", "components": [{"type": "Level", "_leadPlayer": "@Lead:BasePlayer",
      "_showFinishOnStart": false, "_isHandWriteMoving": )" +
                             std::string(c.handWrite ? "true" : "false") + R"(}],
      "children": [{"template": "templates/prisoner.json", "name": "Lead", "set": {"BasePlayer": {"IsLead": true}}})" +
                             c.children + "]}"}});
  auto t = LoadTemplate("levels/t.json");
  // Stops here on a level that does not parse, since the template is dereferenced next.
  ASSERT_TRUE(t);
  engine::SceneObject& level = engine::Instantiate(world, *t);
  // The level is instantiated straight from its template rather than through the level manager, so
  // the test has to load it itself before looking for its objects.
  level.GetComponent<Level>()->Load();
  std::set<Mechanic> found;
  for (int m = 0; m < kMechanics; ++m)
    if (!ObjectsOf(static_cast<Mechanic>(m), level).empty()) found.insert(static_cast<Mechanic>(m));
  EXPECT_EQ(found, c.mechanics);
}

// Writes one child object as JSON with its leading comma. At("guard", "Guard", -4) gives an object
// named Guard from templates/guard.json at position [-4.000000, 0, 6]. `set` is inserted as raw
// JSON, and left out altogether when empty.
std::string At(const char* templ, const char* name, float x, const std::string& set = "") {
  return R"(, {"template": "templates/)" + std::string(templ) + R"(.json", "name": ")" + name + R"(", "position": [)" +
         std::to_string(x) + R"(, 0, 6])" + (set.empty() ? "" : R"(, "set": )" + set) + "}";
}

// Several cases separate objects that are easily confused. A sticky trap counts as StickyWalls and
// not as SpikeTraps. A cell counts as ContactCells by itself, but once its _trap names a spike
// trap the pair counts as TrapCells alone, neither as a contact cell nor as a spike trap.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelMechanicsOf,
    ::testing::Values(
        ContentCase{"Bare", "", false, {}}, ContentCase{"DrawnPath", "", true, {Mechanic::DrawnPath}},
        ContentCase{"GuardAndTruck",
                    At("guard", "Guard", -4) + At("exit_truck", "Exit", 4),
                    false,
                    {Mechanic::Guards, Mechanic::Truck}},
        ContentCase{"Helicopter", At("exit_helicopter", "Exit", 4), false, {Mechanic::Helicopter}},
        ContentCase{"SpikeTrap", At("spike_trap", "Spikes", 0), false, {Mechanic::SpikeTraps}},
        ContentCase{"TrapDoor", At("raycast_trap", "Pit", 0), false, {Mechanic::TrapDoors}},
        ContentCase{"StickyTrapIsNoSpikeTrap", At("sticky_trap", "Jaws", 0), false, {Mechanic::StickyWalls}},
        ContentCase{"Door", At("automatic_door", "Door", 0), false, {Mechanic::AutomaticDoors}},
        ContentCase{"CellBarsAreNoDoor", At("cell", "Cell", 0), false, {Mechanic::ContactCells}},
        ContentCase{"CellWithItsTrap",
                    At("spike_trap", "CellSpikes", -3) +
                        At("cell", "Cell", 3, R"({"FreePrisoners": {"_trap": "@CellSpikes:SpikeTrap"}})"),
                    false,
                    {Mechanic::TrapCells}},
        ContentCase{"Crates", At("crate", "Crate1", -2) + At("crate", "Crate2", 2), false, {Mechanic::Crates}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Hints in play ---

constexpr const char* kNoFile = "<no file>";
// Like kNoFile, a marker that StartYard compares by its text, so neither string can serve as the
// content of a hints file.
constexpr const char* kDirectory = "<directory>";

// The shipped game on a yard of its own as level 2, past the drag lesson: a guard in a closed room and the truck.
class Hints : public gametest::ShippedGameFixture {
 protected:
  fs::path Saves() const { return folder / "data" / "Saves"; }
  // Starts the yard with `hintsFile` in the saves (text, kNoFile or kDirectory), taps to start and waits out the
  // finish intro and the lead-in.
  void StartYard(const std::string& hintsFile = kNoFile) {
    // The folder has to exist first, because an ofstream does not create missing directories and
    // would write nothing.
    fs::create_directories(Saves());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the game starts.
    std::ofstream(Saves() / "PlayerData.json") << R"({"level": 2, "money": 0})";
    // A directory in the file's place cannot be read as a file. The entry inside keeps it from
    // being empty, so a plain remove of it would fail too.
    if (hintsFile == kDirectory)
      fs::create_directories(Saves() / FirstTimeHints::kFileName / "inside");
    else if (hintsFile != kNoFile)
      std::ofstream(Saves() / FirstTimeHints::kFileName) << hintsFile;
    StartShippedGame({{"levels/first_guard.json", frametest::YardLevel()}});
    // A fatal assertion in a helper leaves just that helper, so the failure is checked for after
    // each step here and again by the tests that call StartYard.
    if (HasFatalFailure()) return;
    TapToStart();
    if (HasFatalFailure()) return;
    // Cards wait for the lead-in's figures to go.
    for (int i = 0; i < 600 && GameOverlay::Instance->IsLeadingIn(); ++i) {
      // Checked on each frame of the lead-in. The loop is capped at 600 frames, ten seconds of
      // play, so a lead-in that does not end cannot hang the test.
      ASSERT_EQ(Book().Showing(), nullptr) << "a card over the lead-in";
      Frames(1);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  engine::Pointer& Pointer() { return world.Get<engine::Pointer>(); }
  // Follows the path without null checks, so it is for use after StartYard has succeeded.
  FirstTimeHints& Book() { return *world.Find("Canvas")->FindChild("Hints")->GetComponent<FirstTimeHints>(); }
  // The mechanics whose cards come up over the next `seconds`, in turn.
  std::vector<Mechanic> CardsOver(float seconds) {
    // A card is noted when its mechanic differs from the last one noted. One that stays up for
    // many frames therefore counts once, and frames with no card add nothing; the same mechanic
    // twice in a row would also count once.
    std::vector<Mechanic> seen;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frames(1);
      const auto* card = Book().Showing();
      if (card && (seen.empty() || seen.back() != card->GetMechanic())) seen.push_back(card->GetMechanic());
    }
    return seen;
  }
  // Gives an empty string when the file cannot be opened.
  std::string HintsFileText() const {
    std::ifstream in(Saves() / FirstTimeHints::kFileName);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Hints, EachNewMechanicIsExplainedOnceInTurnAndNotOnTheNextPlay) {
  StartYard();
  ASSERT_FALSE(HasFatalFailure());
  // The truck stands nearer the lead than the guard, so it comes first though the guard's card is listed first.
  EXPECT_EQ(CardsOver(12.f), (std::vector<Mechanic>{Mechanic::Truck, Mechanic::Guards}));
  // The stored order is not the order of showing: Truck came up first but is listed second.
  EXPECT_EQ(HintsFileText(), R"({"shown":["Guards","Truck"]})");

  // The restart happens in the same running game, so this covers what the book remembers in play;
  // reading the file back is covered by the HintsFile cases.
  LevelManager::RestartLevelRequest.Pub();
  EXPECT_TRUE(CardsOver(12.f).empty()) << "a second play of the level";
}

// Brackets the card's time from both sides: it is still up about three seconds after its first
// frame and gone about one second later. The gap between the checks keeps the test independent of
// the exact duration.
TEST_F(Hints, ACardStaysUpForItsSecondsAndIsRememberedAsItComesUp) {
  StartYard();
  ASSERT_FALSE(HasFatalFailure());
  Frames(1);
  const auto* card = Book().Showing();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Owner().IsActiveInHierarchy());
  // The truck is stored when its card appears, not when it goes, so leaving the level halfway
  // through a card does not bring it back.
  EXPECT_TRUE(Book().WasShown(Mechanic::Truck)) << "remembered as soon as it comes up";
  EXPECT_FALSE(Book().WasShown(Mechanic::Guards)) << "still waiting its turn";
  Frames(static_cast<int>(3.f / kFrame));
  EXPECT_EQ(Book().Showing(), card);
  Frames(static_cast<int>(1.f / kFrame));
  EXPECT_NE(Book().Showing(), card);
  EXPECT_FALSE(card->Owner().IsActiveSelf());
}

struct FileCase {
  const char* name;
  const char* file;
  // In the order in which they come up, not in the order of the enum.
  std::vector<Mechanic> cards;
  bool keptAsBad;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class HintsFile : public Hints, public ::testing::WithParamInterface<FileCase> {};

TEST_P(HintsFile, ShownMechanicsAreSkippedAndABadFileIsKeptAsideSoAllShowAgain) {
  const FileCase& c = GetParam();
  // Must exist before StartYard, because the message about a bad file is logged while the game
  // starts.
  engine::LogCapture log;
  StartYard(c.file);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(CardsOver(12.f), c.cards);
  EXPECT_EQ(fs::exists(Saves() / "Hints.json.bad"), c.keptAsBad);
  EXPECT_EQ(log.Contains("Hints.json is not a valid save"), c.keptAsBad);
  // The same text is expected in each case, since mechanics read from the file and those shown now
  // are stored together. With GuardsShown just the truck's card comes up, yet both names end up in
  // the file; an unknown name is dropped from it.
  EXPECT_EQ(HintsFileText(), R"({"shown":["Guards","Truck"]})") << "every card shown so far is stored";
}

// An unknown name is skipped and the rest of the list still counts, but an entry of the wrong type
// spoils the whole file: in ANumberInTheList the guards are explained again although the list
// names them.
INSTANTIATE_TEST_SUITE_P(
    Files, HintsFile,
    ::testing::Values(
        FileCase{"None", kNoFile, {Mechanic::Truck, Mechanic::Guards}, false},
        FileCase{"GuardsShown", R"({"shown": ["Guards"]})", {Mechanic::Truck}, false},
        FileCase{"AnUnknownNameIsSkipped", R"({"shown": ["Searchlights", "Truck"]})", {Mechanic::Guards}, false},
        FileCase{"NotJson", R"({"shown": [)", {Mechanic::Truck, Mechanic::Guards}, true},
        FileCase{"NotAList", R"({"shown": "Guards"})", {Mechanic::Truck, Mechanic::Guards}, true},
        FileCase{"ANumberInTheList", R"({"shown": ["Guards", 3]})", {Mechanic::Truck, Mechanic::Guards}, true},
        FileCase{"ADirectory", kDirectory, {Mechanic::Truck, Mechanic::Guards}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hints, ACardCatchesNoPointerAndADragStartedOnItMovesTheLead) {
  StartYard();
  ASSERT_FALSE(HasFatalFailure());
  Frames(30);  // faded in
  const auto* card = Book().Showing();
  ASSERT_NE(card, nullptr);
  const engine::SceneObject* box = card->Owner().FindChild("Box");
  ASSERT_NE(box, nullptr);
  auto& ui = world.Get<engine::UI>();
  // Stays empty if the box is not in the draw list, which tells a card that is not drawn from one
  // that lets the pointer through.
  std::optional<engine::Vec2> onCard;
  for (const engine::UIDrawItem& item : ui.DrawList())
    if (&item.visual->Owner() == box) onCard = item.box.Center();
  ASSERT_TRUE(onCard) << "the card is drawn";
  // Walks from the object hit up through its parents, so a hit on a child of the card is noticed
  // as well. Hitting nothing leaves the loop without a step and passes.
  const engine::UIDrawItem* hit = ui.HitTest(*onCard);
  for (const engine::SceneObject* o = hit ? &hit->visual->Owner() : nullptr; o; o = o->Parent())
    EXPECT_NE(o, &card->Owner()) << "no part of the card is hit";

  const engine::Vec3 before = Level::Player()->GetTransform().Position();
  Pointer().Press(*onCard);
  // Drags 6 units a frame for 30 frames, 180 in total, then holds the pointer still for the last
  // 10 because min(i, 30) stops growing.
  for (int i = 1; i <= 40; ++i) {
    Pointer().MoveTo(*onCard + engine::Vec2(0.f, -6.f * static_cast<float>(std::min(i, 30))));
    Frames(1);
  }
  Pointer().Release();
  Frames(1);
  EXPECT_GT(glm::distance(Level::Player()->GetTransform().Position(), before), 1.f);
  EXPECT_EQ(Book().Showing(), card) << "and the card stays up";
}

TEST_F(Hints, ADeathEndsTheCardThatIsUpAndTheNextComesAfterItsGap) {
  StartYard();
  ASSERT_FALSE(HasFatalFailure());
  Frames(30);
  const auto* card = Book().Showing();
  ASSERT_NE(card, nullptr);
  BasePlayer* lead = Level::Player();
  // The test plays the killer's part: it marks the lead dead and then announces it, so that
  // listeners already see a dead lead.
  lead->IsDead = true;
  GameManager::OnPlayerDead.Pub(lead, nullptr);
  Frames(1);
  EXPECT_EQ(Book().Showing(), nullptr);
  EXPECT_FALSE(card->Owner().IsActiveSelf());
  // Limits the gap between two cards: the next one must be up within about 0.6 s of the one that
  // was cut short.
  Frames(static_cast<int>(0.6f / kFrame));
  ASSERT_NE(Book().Showing(), nullptr) << "the next card, over the new lead's play";
  EXPECT_NE(Book().Showing(), card);
}

// --- The new lead ---

TEST_F(Hints, ANewLeadAfterADeathIsCalledOutEveryTimeButTheFirstLeadIsNot) {
  // Both mechanics of the yard are already stored, so no card comes up beside the callout.
  StartYard(R"({"shown": ["Guards", "Truck"]})");
  ASSERT_FALSE(HasFatalFailure());
  auto& callout = *world.Find("Canvas")->FindChild("LeadCallout")->GetComponent<LeadCallout>();
  engine::SceneObject& shown = *world.Find("Canvas")->FindChild("LeadCallout/Callout");
  Frames(10);
  EXPECT_EQ(callout.CalledOut(), nullptr) << "the level's first lead";
  EXPECT_FALSE(shown.IsActiveSelf());

  // Two deaths in a row, because the callout must come again for the second new lead, unlike a
  // hint, which is shown once.
  for (int death = 0; death < 2; ++death) {
    BasePlayer* old = Level::Player();
    old->IsDead = true;
    GameManager::OnPlayerDead.Pub(old, nullptr);
    // The next lead need not take over at once; this waits up to 60 frames, and the assertion
    // below fails if the lead is still the old one.
    for (int i = 0; i < 60 && Level::Player() == old; ++i) Frames(1);
    ASSERT_NE(Level::Player(), old);
    Frames(1);
    EXPECT_EQ(callout.CalledOut(), Level::Player()) << "death " << death;
    EXPECT_TRUE(shown.IsActiveSelf());
    // By about two seconds the callout must have ended, both in its state and on the screen,
    // before the next round of the loop.
    Frames(static_cast<int>(2.f / kFrame));
    EXPECT_EQ(callout.CalledOut(), nullptr) << "gone after its time";
    EXPECT_FALSE(shown.IsActiveSelf());
  }
}

}  // namespace
