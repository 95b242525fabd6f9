// Edge markers: where a marker sits for a target off screen (or behind the camera), that targets on screen have
// none, and which prisoners of a level are marked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/content/Content.h"
#include "src/ui/TargetMarkers.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

using Client::Scripts::UI::TargetMarkers;
using engine::Vec2;
using engine::Vec3;

const Vec2 kScreen{1000.f, 2000.f};
// The centre of this area is (500, 900), not the centre of the screen, because the top inset is
// larger than the bottom one. The expected directions are measured from that point.
const engine::Vec4 kInset{100.f, 100.f, 100.f, 300.f};  // left, bottom, right, top: the area is 100..900 x 100..1700

struct PlaceCase {
  const char* name;
  Vec3 target;  // screen pixels and depth
  // Empty when the target needs no marker; the test then returns before it looks at `direction`.
  std::optional<Vec2> position;
  // A unit vector from the centre of the inset area towards the target.
  Vec2 direction;
};

class MarkerPlace : public ::testing::TestWithParam<PlaceCase> {};

// The expected position is where the line from the area's centre towards the target crosses the
// area's edge. For (1500, 1900) the offset is (1000, 1000); the half sizes 400 and 800 allow
// factors of 0.4 and 0.8, and the smaller one gives (900, 1300).
TEST_P(MarkerPlace, AnOffScreenTargetIsMarkedAtTheEdgeOfTheInsetAreaTowardsIt) {
  const PlaceCase& c = GetParam();
  const auto placed = TargetMarkers::Place(c.target, kScreen, kInset);
  // This must stop the test on a mismatch, since the lines below read both optional values.
  ASSERT_EQ(placed.has_value(), c.position.has_value());
  if (!placed) return;
  EXPECT_NEAR(placed->position.x, c.position->x, 1e-3f);
  EXPECT_NEAR(placed->position.y, c.position->y, 1e-3f);
  EXPECT_NEAR(placed->direction.x, c.direction.x, 1e-4f);
  EXPECT_NEAR(placed->direction.y, c.direction.y, 1e-4f);
}

const float kDiagonal = 1.f / std::sqrt(2.f);
// The inset area decides, not the screen: UnderTheHud at height 1800 is within the 2000 pixels but
// above 1700, so it is marked. Behind the camera the offset is reversed: (500, 1200) lies 300
// above the centre, yet its marker goes to the bottom edge. A target behind and exactly at the
// centre has no direction of its own, and down is expected.
INSTANTIATE_TEST_SUITE_P(
    Targets, MarkerPlace,
    ::testing::Values(PlaceCase{"OnScreen", {500.f, 900.f, 10.f}, std::nullopt, {}},
                      PlaceCase{"JustInside", {899.f, 1699.f, 10.f}, std::nullopt, {}},
                      PlaceCase{"Right", {3000.f, 900.f, 10.f}, Vec2{900.f, 900.f}, {1.f, 0.f}},
                      PlaceCase{"BelowTheBottom", {500.f, -500.f, 10.f}, Vec2{500.f, 100.f}, {0.f, -1.f}},
                      PlaceCase{"UnderTheHud", {500.f, 1800.f, 10.f}, Vec2{500.f, 1700.f}, {0.f, 1.f}},
                      PlaceCase{"PastTheCorner", {1500.f, 1900.f, 10.f}, Vec2{900.f, 1300.f}, {kDiagonal, kDiagonal}},
                      PlaceCase{"BehindTheCamera", {500.f, 1200.f, -5.f}, Vec2{500.f, 100.f}, {0.f, -1.f}},
                      PlaceCase{"BehindAndCentred", {500.f, 900.f, -5.f}, Vec2{500.f, 100.f}, {0.f, -1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using chartest::Prisoner;
using Client::Scripts::Managers::GameManager;

// A level with a prisoner in the middle of the view and one below its bottom edge, and two markers on a base
// canvas.
class Markers : public chartest::CharacterFixture {
 protected:
  void SetUp() override {
    // This fragment continues an object opened with its name and also closes it, so both markers
    // share it. Both anchors sit at the parent's lower left corner.
    const std::string badge = R"(, "components": [{"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [0, 0, 0],
        "size": [110, 110, 0]}, {"type": "Image", "pointerTarget": false}], "children": [{"name": "Arrow",
        "components": [{"type": "UIRect"}, {"type": "Image", "pointerTarget": false}]}]})";
    extraFiles["scenes/markers.json"] = R"({"name": "Start", "children": [{"name": "Canvas",
        "components": [{"type": "Canvas"}], "children": [{"name": "Markers", "components": [
          {"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0], "size": [0, 0, 0]},
          {"type": "TargetMarkers", "_prisonerMarkers": ["@Canvas/Markers/First", "@Canvas/Markers/Second"]}],
          "children": [{"name": "First")" +
                                        badge + R"(, {"name": "Second")" + badge + "]}]}]}";
    LoadLevel(Prisoner("Lead", {0.f, 0.f, 2.f}, R"("IsLead": true)") + "," + Prisoner("InView", {1.f, 0.f, -3.f}) +
                  "," + Prisoner("Below", {-3.f, 0.f, -11.5f}),
              {55.f, 0.f, 0.f}, R"("_leadPlayer": "@Lead:BasePlayer")");
    engine::Instantiate(world, *LoadTemplate("scenes/markers.json"));
    // Markers appear only during play, so this has to be set before the frame that places them.
    GameManager::IsGameStarted.Value(true);
    Frames(1);
  }
  engine::SceneObject& Marker(const std::string& name) { return *world.Find("Canvas")->FindChild("Markers/" + name); }
};

TEST_F(Markers, OnlyTheCagedPrisonerOutOfSightIsMarkedAndOnlyUntilHeIsFreed) {
  // The prisoner below the view is the last one in the level but gets the first marker: markers go
  // to those who need one, not to fixed prisoners. The test stops here on failure because the
  // positions read next mean nothing for an inactive marker.
  ASSERT_TRUE(Marker("First").IsActiveSelf()) << "the prisoner below the view";
  EXPECT_FALSE(Marker("Second").IsActiveSelf()) << "the one in view needs none";
  const Vec3 at = Marker("First").GetTransform().LocalPosition();
  EXPECT_NEAR(at.y, 90.f, 1e-3f) << "on the bottom edge, the margin inside it";
  EXPECT_LT(at.x, 540.f) << "on the side he is on";
  const Vec3 arrow = Marker("First").FindChild("Arrow")->GetTransform().LocalPosition();
  EXPECT_LT(arrow.y, 0.f) << "the arrow points down, past the edge";

  Player("Below").SetFree();
  // Freeing him takes effect on the markers when the next frame updates them.
  Frames(1);
  EXPECT_FALSE(Marker("First").IsActiveSelf());
  EXPECT_FALSE(Marker("Second").IsActiveSelf());

  GameManager::IsGameStarted.Value(false);
  // This prisoner is still caged and now stands where the other one earned a marker, so the ended
  // play is the one reason left for having none.
  Player("InView").GetTransform().SetPosition({-3.f, 0.f, -11.5f});
  Frames(1);
  EXPECT_FALSE(Marker("First").IsActiveSelf()) << "nothing outside play";
}

}  // namespace
