// The wardrobe on the shipped start screen: buying with coins at rising prices, wearing what is owned, the look
// on the lead of the level behind the screen and on every later lead, kept across a restart.
#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "src/characters/BasePlayer.h"
#include "src/characters/LeadLooks.h"
#include "src/game/Level.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"
#include "src/ui/WardrobeOverlay.h"
#include "tests/game/game/ShippedGame.h"

using Client::Scripts::BasePlayer;
using Client::Scripts::LeadLooks;
using Client::Scripts::Level;
using Client::Scripts::PlayerData;
using Client::Scripts::ProgressData;
using Client::Scripts::UI::WardrobeOverlay;

namespace {

// Runs the shipped game from a written save, clicks looks through the overlay's own handler and
// compares coins, ownership, entry texts and the lead's figure. Start must come first in each
// test, since the helpers reach into the scene and the statics it sets up. The second test then
// resets those statics and builds another world over the same folders, so the worn look can only
// come back from saved data.
constexpr float kFrame = 1.f / 60.f;

class Wardrobe : public gametest::ShippedGameFixture {
 protected:
  // The save has to be on disk before the game starts. The stream is a temporary, so the file is
  // flushed and closed at the end of its statement.
  void Start(const std::string& save) {
    std::filesystem::create_directories(folder / "data/Saves");
    std::ofstream(folder / "data/Saves/PlayerData.json") << save;
    StartShippedGame({});
    Frames(3);
    ASSERT_NE(Level::Player(), nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  WardrobeOverlay& Overlay() {
    return *world.Find("Canvas")->FindChild("WardrobeOverlay")->GetComponent<WardrobeOverlay>();
  }
  LeadLooks& Looks() { return *LeadLooks::Instance; }
  // The material of a part of the lead's figure.
  static std::string LeadPart(const char* part) {
    // Paths are relative to the figure: "Pelvis/Torso/Suit" becomes "Model/Pelvis/Torso/Suit"
    // under the lead. Going through Level::Player() makes this work for the restarted world too.
    const engine::SceneObject* o = Level::Player()->Owner().FindChild(std::string("Model/") + part);
    return o->GetComponent<engine::MeshRenderer>()->Materials().front().path;
  }
  static bool LeadCapped() {
    return Level::Player()->Owner().FindChild("Model/Pelvis/Torso/Head/Cap")->IsActiveSelf();
  }
};

TEST_F(Wardrobe, EightLooksOrMoreAtRisingPricesTheFirstFree) {
  Start(R"({"level":1,"money":0})");
  // Nine at least: the free look at index 0 and eight to buy.
  ASSERT_GE(Looks().Count(), 9);
  EXPECT_EQ(Looks().Price(0), 0);
  // Strictly greater, so two looks at the same price fail as well.
  for (int i = 1; i < Looks().Count(); ++i) EXPECT_GT(Looks().Price(i), Looks().Price(i - 1)) << i;
  Overlay().Show(0.f);
  Frames(1);
  EXPECT_EQ(Overlay().Entry(0)->Text(), "WORN");
  EXPECT_EQ(Overlay().Entry(1)->Text(), std::to_string(Looks().Price(1)));
}

TEST_F(Wardrobe, ALookIsBoughtOnlyWithEnoughCoinsThenWornByTheLeadAndKeptAcrossARestart) {
  Start(R"({"level":1,"money":350})");
  const int dear = 3;   // 450
  const int cheap = 2;  // 300
  // The 350 coins must lie between the two prices, or the refusal and the purchase below would
  // prove nothing.
  ASSERT_GT(Looks().Price(dear), 350);
  ASSERT_LE(Looks().Price(cheap), 350);
  Overlay().Show(0.f);
  Frames(1);
  Overlay().OnLookClick(dear);
  EXPECT_EQ(PlayerData::Money(), 350) << "not enough coins";
  EXPECT_FALSE(ProgressData::Owns(Looks().Id(dear)));
  // One click both buys and wears: 350 - 300 leaves 50 coins.
  Overlay().OnLookClick(cheap);
  EXPECT_EQ(PlayerData::Money(), 350 - Looks().Price(cheap));
  EXPECT_EQ(ProgressData::Worn(), Looks().Id(cheap));
  EXPECT_EQ(LeadPart("Pelvis/Torso/Suit"), "materials/look_sunny.json");
  EXPECT_EQ(LeadPart("Pelvis/Torso/Stripe"), "materials/detail_navy.json");
  EXPECT_TRUE(LeadCapped());
  EXPECT_EQ(Overlay().Entry(cheap)->Text(), "WORN");
  EXPECT_EQ(Overlay().Entry(0)->Text(), "WEAR");
  Overlay().OnLookClick(0);
  EXPECT_EQ(ProgressData::Worn(), "") << "the free look is worn again";
  EXPECT_FALSE(LeadCapped());
  Overlay().OnLookClick(cheap);
  // Only 50 coins are left, so a second charge of 300 might simply be refused and leave the sum
  // unchanged; the check of the worn look after the restart covers that case.
  EXPECT_EQ(PlayerData::Money(), 350 - Looks().Price(cheap)) << "owned: worn again without paying";
  world.AppQuit();

  // Clears what the first run kept in statics.
  engine::StaticReset::RunAll();
  engine::World next;
  engine::CreateServices(next);
  // Both folders are set before the scene is built, so that it loads from the first run's data and
  // content.
  next.Get<engine::DataFolder>().SetPath(folder / "data");
  next.Get<engine::Content>().SetRoot(folder / "content");
  std::vector<engine::ContentError> errors;
  ASSERT_TRUE(Client::Scripts::BuildStartScene(next, errors));
  for (int i = 0; i < 3; ++i) next.Frame(kFrame);
  ASSERT_NE(Level::Player(), nullptr);
  EXPECT_EQ(ProgressData::Worn(), "sunny");
  EXPECT_EQ(LeadPart("Pelvis/Torso/Suit"), "materials/look_sunny.json") << "the new run's lead wears it";
  EXPECT_TRUE(LeadCapped());
}

}  // namespace
