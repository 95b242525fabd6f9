// Dragging steers the current lead one step per frame the way the finger points on screen, through the pointer,
// frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "src/characters/PlayerMovementController.h"
#include "src/game/LevelManager.h"
#include "tests/game/characters/CharacterFixture.h"

namespace chartest {
namespace {

using Client::Scripts::PlayerMovementController;
using engine::Vec2;

// The middle of a 1080 x 1920 screen.
const Vec2 kCentre{540.f, 960.f};

class DragFixture : public CharacterFixture {
 protected:
  // A lead and a free prisoner, each with a drag control of his own, under a camera pitched 55 degrees down and
  // turned 90 degrees about Y (its right is -Z, its forward +X and down); play started.
  void Load(const std::string& levelFields = "") {
    // Only the first prisoner is named as the level's lead; the second starts free, which makes
    // him a candidate to succeed.
    LoadLevel(Prisoner("Lead", {0.f, 0.f, -6.f}, R"("IsLead": true)", true) + "," +
                  Prisoner("Second", {-3.f, 0.f, 6.f}, R"("IsFree": true)", true),
              {55.f, 90.f, 0.f},
              R"("_leadPlayer": "@Lead:BasePlayer")" + (levelFields.empty() ? "" : ", " + levelFields));
    // Comes after the level is loaded; tests that need other game flags must set them after Load,
    // or this line overrides them.
    GameManager::IsGameStarted.Value(true);
    Frames(1);
  }
  // Presses at `from`, moves the finger to `to` on the next frame and holds it there for `frames` frames.
  void Drag(Vec2 from, Vec2 to, int frames) {
    // The press gets a frame of its own, so the drag has a start point before the finger moves.
    // The finger is left down at the end: a test that drags again must release and step a frame
    // first.
    Pointer().Press(from);
    Frames(1);
    Pointer().MoveTo(to);
    Frames(frames);
  }
  Vec3 Position(const std::string& name) { return InLevel(name).GetTransform().Position(); }
};

// Where the main camera stands, relative to the lead, and the point beside him it looks at.
struct View {
  Vec3 camera;
  Vec3 lookAt;
};
// The levels' own view: 24 up and 13 behind, looking down at the lead, who stands at the screen's centre.
const View kLevelView{{0.f, 24.f, -13.f}, {0.f, 0.f, 0.f}};
// Off to the south-west and turned, looking past the lead, who stands below and left of the screen's centre.
const View kAskewView{{-6.f, 12.f, -8.f}, {2.f, 0.f, 3.f}};

// Angles follow the mathematical convention with y pointing up the screen, so 90 degrees is up and
// 270 is down.
struct ScreenDragCase {
  const char* name;
  View view;
  float degrees;                 // the drag's angle on screen, anticlockwise from screen right
  float pixels;                  // its length; 0 steers with `keys` instead
  std::vector<engine::Key> keys;
};

class DragOnScreen : public DragFixture, public ::testing::WithParamInterface<ScreenDragCase> {
 protected:
  // Where `p` shows, in screen pixels.
  Vec2 OnScreen(const Vec3& p) {
    return Vec2(world.Find("MainCamera")->GetComponent<engine::MainCamera>()->ScreenFromWorld(p));
  }
};

// Compares directions as seen on screen, not on the ground: the start and end positions are
// projected through the camera and the angle between them must match the drag's.
TEST_P(DragOnScreen, TheLeadWalksTheWayTheFingerPointsOnScreenAtFullSpeed) {
  Load();
  const ScreenDragCase& c = GetParam();
  const Vec3 start = Position("Lead");
  engine::Transform& camera = world.Find("MainCamera")->GetTransform();
  // The view is relative to the lead, so his start position is added; the look direction is a
  // difference of two such offsets and needs no start.
  camera.SetPosition(start + c.view.camera);
  camera.SetRotation(engine::LookRotation(glm::normalize(c.view.lookAt - c.view.camera)));
  const float radians = glm::radians(c.degrees);
  // A unit vector scaled by the length in pixels: 45 degrees and 300 pixels move the finger by
  // about (212, 212).
  const Vec2 way(std::cos(radians), std::sin(radians));
  if (c.keys.empty()) {
    Drag(kCentre, kCentre + way * c.pixels, 45);
  } else {
    for (engine::Key key : c.keys) world.Get<engine::Keyboard>().Press(key);
    // Matches the drag branch, which runs one frame for the press and 45 for the hold.
    Frames(46);
  }
  // Both points are projected through the camera as it stands now, so a camera that had moved
  // meanwhile would not be mistaken for walking.
  const Vec2 walked = OnScreen(Position("Lead")) - OnScreen(start);
  // A very short walk gives no reliable angle, and a lead who never moved would yield 0 degrees
  // and pass the case for a drag to the right.
  ASSERT_GT(glm::length(walked), 50.f) << "pixels";
  const float seen = glm::degrees(std::atan2(walked.y, walked.x));
  // atan2 answers within -180 to 180, so a walk straight down reads -90 against a drag of 270. The
  // difference of -360 wraps to 0 here.
  EXPECT_NEAR(std::remainder(seen - c.degrees, 360.f), 0.f, 1.5f) << "seen at " << seen << " degrees";
  // Height is left out of the speed. The same 4.5 is expected for drags of 60 and 700 pixels, so
  // the length of a drag does not set the pace.
  const Vec3 velocity = Agent("Lead").Velocity();
  EXPECT_NEAR(glm::length(Vec2(velocity.x, velocity.z)), 4.5f, 0.1f) << "ground speed";
}

// The short drag of 60 pixels is still beyond the dead zone. The one of 700 pixels at 200 degrees
// ends about 118 pixels left of the screen's edge, so a finger position outside the screen must
// steer as well. The key cases mix arrows and letters, and two keys together make a diagonal.
INSTANTIATE_TEST_SUITE_P(
    Angles, DragOnScreen,
    ::testing::Values(ScreenDragCase{"Right", kLevelView, 0.f, 300.f, {}},
                      ScreenDragCase{"UpRight", kLevelView, 45.f, 300.f, {}},
                      ScreenDragCase{"UpRightShort", kLevelView, 45.f, 60.f, {}},
                      ScreenDragCase{"UpSteep", kLevelView, 60.f, 300.f, {}},
                      ScreenDragCase{"Up", kLevelView, 90.f, 300.f, {}},
                      ScreenDragCase{"UpLeft", kLevelView, 135.f, 300.f, {}},
                      ScreenDragCase{"Left", kLevelView, 180.f, 300.f, {}},
                      ScreenDragCase{"DownLeftShallow", kLevelView, 200.f, 700.f, {}},
                      ScreenDragCase{"Down", kLevelView, 270.f, 300.f, {}},
                      ScreenDragCase{"DownRight", kLevelView, 315.f, 300.f, {}},
                      ScreenDragCase{"AskewUpRight", kAskewView, 45.f, 300.f, {}},
                      ScreenDragCase{"AskewUp", kAskewView, 90.f, 300.f, {}},
                      ScreenDragCase{"AskewDownLeft", kAskewView, 225.f, 300.f, {}},
                      ScreenDragCase{"KeysUpRight", kLevelView, 45.f, 0.f, {engine::Key::Up, engine::Key::D}},
                      ScreenDragCase{"KeysDown", kLevelView, 270.f, 0.f, {engine::Key::S}},
                      ScreenDragCase{"AskewKeysLeft", kAskewView, 180.f, 0.f, {engine::Key::Left}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeadZoneCase {
  float pixels;
  bool moves;
};

// Whether the lead has a path stands for whether the drag gave him a step.
class DragDeadZone : public DragFixture, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DragDeadZone, ADragShorterThanTheSquaredDeadZoneDoesNothing) {
  Load();
  // The lengths lie just either side of the limit: 29 squared is 841, below 900, and 31 squared is
  // 961, above it.
  Drag(kCentre, kCentre + Vec2(GetParam().pixels, 0.f), 5);
  EXPECT_EQ(Agent("Lead").HasPath(), GetParam().moves);
}

// Without a canvas a canvas unit is a pixel: the dead zone of 900 squared units is a radius of 30 pixels.
INSTANTIATE_TEST_SUITE_P(Pixels, DragDeadZone, ::testing::Values(DeadZoneCase{29.f, false}, DeadZoneCase{31.f, true}));

struct WindowCase {
  const char* name;
  Vec2 screen;
};

// The drag control beside the joystick that shows it, on a base canvas of the reference 1080 x 1920.
class DragWindow : public DragFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // The screen size is set before anything loads, so the canvas and the controls start out with
  // the size under test.
  void SetUp() override {
    Pointer().SetScreenSize(GetParam().screen);
    // Shared tail of the ring and the knob, including the closing brace. Both start at zero scale,
    // and neither is a pointer target, so the joystick's pictures cannot take the press away from
    // the drag. The anchors at zero make their positions count from the canvas corner.
    const std::string image = R"(, "scale": [0, 0, 1], "components": [{"type": "UIRect", "anchorMin": [0, 0, 0],
        "anchorMax": [0, 0, 0], "size": [120, 120, 0]}, {"type": "Image", "pointerTarget": false}]})";
    extraFiles["scenes/start.json"] = R"({"name": "Start", "children": [{"name": "Canvas",
        "components": [{"type": "Canvas"}], "children": [{"name": "Joystick", "components": [
          {"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0], "size": [0, 0, 0]},
          {"type": "JoystickOverlay", "isActiveOnStartup": true, "_jostickImageOnTouch": "@Canvas/Joystick/Ring:Image",
           "_movingJoystick": "@Canvas/Joystick/Knob:Image"}],
          "children": [{"name": "Ring")" + image + R"(, {"name": "Knob")" + image + "]}]}]}";
    // The level comes first and the start scene after it, so the loaded event is published by hand
    // once the overlay exists.
    Load();
    engine::Instantiate(world, *LoadTemplate("scenes/start.json"));
    Client::Scripts::Managers::LevelManager::OnLevelLoaded.Pub();
  }
  Vec2 Press() const { return GetParam().screen * 0.5f; }
  // The smaller ratio wins, so the whole reference area fits: 720 x 1600 gives min(0.667, 0.833) =
  // 0.667, and 1920 x 1080 gives min(1.78, 0.5625) = 0.5625.
  float PixelsPerUnit() const { return std::min(GetParam().screen.x / 1080.f, GetParam().screen.y / 1920.f); }
  // How far right of the press point the knob sits, in screen pixels.
  float KnobReach() {
    // The knob's local position is in canvas units from the corner, so it is scaled to pixels
    // before the press point is subtracted.
    const engine::Transform& knob = world.Find("Canvas")->FindChild("Joystick/Knob")->GetTransform();
    return knob.LocalPosition().x * PixelsPerUnit() - Press().x;
  }
};

TEST_P(DragWindow, TheDeadZoneEndsWellInsideTheKnobsTravelAndBothScaleWithTheScreen) {
  // Both limits are fixed in canvas units, 70 and 30. On the 360 x 640 screen they come to about
  // 23 and 10 pixels.
  const float travel = 70.f * PixelsPerUnit();
  const float deadZone = 30.f * PixelsPerUnit();
  // 28.5 canvas units, just short of the limit of 30.
  Drag(Press(), Press() + Vec2(deadZone * 0.95f, 0.f), 5);
  EXPECT_FALSE(Agent("Lead").HasPath()) << "inside the dead zone";
  // Ends the first press and lets a frame see it, so the next drag starts from its own press
  // point.
  Pointer().Release();
  Frames(1);

  // Half the travel is 35 canvas units, only 5 past the dead zone, so enlarging the dead zone or
  // shortening the travel soon breaks this.
  Drag(Press(), Press() + Vec2(travel * 0.5f, 0.f), 5);
  EXPECT_TRUE(Agent("Lead").HasPath()) << "half the knob's travel is beyond the dead zone";
  // Pulls far beyond the knob's reach while staying on the screen: 0.5 + 0.45 is 95% of the width,
  // and on the small screen the pull is 486 canvas units. The knob must stop at 70.
  Pointer().MoveTo(Press() + Vec2(GetParam().screen.x * 0.45f, 0.f));
  Frames(30);
  EXPECT_NEAR(KnobReach(), travel, 0.01f * travel) << "the knob travels 70 canvas units";
}

// Covers screens of the reference shape at three sizes, one limited by its width and one limited
// by its height.
INSTANTIATE_TEST_SUITE_P(Screens, DragWindow,
                         ::testing::Values(WindowCase{"Small", {360.f, 640.f}}, WindowCase{"Reference", {1080.f, 1920.f}},
                                           WindowCase{"Tall", {720.f, 1600.f}}, WindowCase{"Large", {2160.f, 3840.f}},
                                           WindowCase{"Landscape", {1920.f, 1080.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
  const char* name;
  bool started;
  bool canMove;
  bool gameOver;
  bool moves;
};

// Each refusing case differs from the playing one in a single flag, so every flag is shown to
// block drags by itself.
class DragGate : public DragFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(DragGate, DragsCountOnlyInAStartedMovableUnfinishedGame) {
  Load();
  // Set after Load, which has just marked the game as started.
  GameManager::IsGameStarted.Value(GetParam().started);
  GameManager::CanMovePlayer.Value(GetParam().canMove);
  GameManager::IsGameOver = GetParam().gameOver;
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_EQ(Agent("Lead").HasPath(), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Flags, DragGate,
                         ::testing::Values(GateCase{"Playing", true, true, false, true},
                                           GateCase{"NotStarted", false, true, false, false},
                                           GateCase{"MovementForbidden", true, false, false, false},
                                           GateCase{"GameOver", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A start point of exactly (0, 0) counts as no press, while (1, 0) is accepted, so a single zero
// coordinate does not matter.
TEST_F(DragFixture, APressAtTheScreenOriginStartsNoDrag) {
  Load();
  Drag({0.f, 0.f}, {300.f, 300.f}, 10);
  EXPECT_FALSE(Agent("Lead").HasPath());
  // The finger is still down from the first drag; without a release the second press would not be
  // a new one.
  Pointer().Release();
  Frames(1);
  Drag({1.f, 0.f}, {300.f, 300.f}, 10);
  EXPECT_TRUE(Agent("Lead").HasPath());
}

// Both prisoners have a control and both see the same pointer, so being the lead is what decides
// whose control acts.
TEST_F(DragFixture, OnlyTheLeadsControlStepsAndAfterHisDeathTheSuccessorsTakesOver) {
  Load(R"("_showSimpleDeadEffect": false)");
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_TRUE(Agent("Lead").HasPath());
  EXPECT_FALSE(Agent("Second").HasPath()) << "the free prisoner's control waits while he is not the lead";
  Pointer().Release();
  Frames(1);

  BasePlayer& lead = Player("Lead");
  lead.Death();
  // The death is announced by hand, with no trap behind it. The following frame lets the dead
  // lead's control be removed before the check.
  GameManager::OnPlayerDead.Pub(&lead, nullptr);
  Frames(1);
  EXPECT_EQ(InLevel("Lead").GetComponent<PlayerMovementController>(), nullptr);
  ASSERT_NE(InLevel("Second").GetComponent<PlayerMovementController>(), nullptr) << "the others keep theirs";

  BasePlayer& second = Player("Second");
  // The successor is marked as lead and also published on the lead channel; the test performs both
  // steps itself.
  second.SetLead();
  BaseFollower::Lead.Value(&second);
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_TRUE(Agent("Second").HasPath());
}

// Checks both sides of the rule: a button that reacts keeps the press for itself, and the same
// button switched off lets it through to the drag although its image still covers the spot.
TEST_F(DragFixture, APressOnAButtonStartsNoDrag) {
  Load();
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& button = world.CreateObject("Pause", &canvas);
  button.AddComponent<engine::UIRect>().SetSize({200.f, 200.f});  // at the screen's centre
  button.AddComponent<engine::Image>();
  auto& switchable = button.AddComponent<engine::Button>();
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_FALSE(Agent("Lead").HasPath()) << "the press was the button's";
  Pointer().Release();
  Frames(1);
  // Only the button's state changes; position and drag stay the same, so the different result is
  // due to that alone.
  switchable.SetInteractable(false);
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_TRUE(Agent("Lead").HasPath()) << "a button that does not react takes no press";
}

// A step is published only while the lead is moving, so the first one, given at rest, goes
// unannounced.
TEST_F(DragFixture, TheMovingLeadPublishesEveryStep) {
  Load();
  std::vector<Vec3> moved;
  auto& l = MakeListener("Journal");
  BaseFollower::OnLeadMoved.Sub(&l, [&](const Vec3& p) { moved.push_back(p); });
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 1);
  EXPECT_TRUE(moved.empty()) << "the lead is still at rest on his first step";
  Frames(30);
  // Slightly fewer than the 30 frames are required, which leaves room for those in which he is
  // still getting under way.
  EXPECT_GE(moved.size(), 25u);
  // What is published is the point he is sent to, not where he stands.
  EXPECT_NEAR(glm::distance(moved.back(), Agent("Lead").Destination()), 0.f, 0.05f);

  Pointer().Release();
  // Counted before any frame runs after the release, so a step given in the very frame of the
  // release would show up.
  const std::size_t published = moved.size();
  Frames(120);
  EXPECT_EQ(moved.size(), published) << "no step without the finger";
}

struct LetGoCase {
  const char* name;
  bool keys;  // steered by the arrow keys instead of a drag
};

class DragLetGo : public DragFixture, public ::testing::WithParamInterface<LetGoCase> {};

// Steers to full speed, lets go and measures how far he still travels, once for the finger and
// once for the keys.
TEST_P(DragLetGo, TheLeadBrakesSoonAfterTheSteeringLetsGoInsteadOfWalkingOnToHisLastStep) {
  Load();
  auto& keyboard = world.Get<engine::Keyboard>();
  if (GetParam().keys) {
    keyboard.Press(engine::Key::Up);
    Frames(40);
  } else {
    Drag(kCentre, kCentre + Vec2(0.f, 300.f), 40);
  }
  ASSERT_GT(glm::length(Agent("Lead").Velocity()), 4.f) << "at full speed";
  // The step and the position are both taken before letting go, because braking replaces the
  // destination.
  const Vec3 step = Agent("Lead").Destination();
  const Vec3 letGo = Position("Lead");
  if (GetParam().keys)
    keyboard.Release(engine::Key::Up);
  else
    Pointer().Release();
  Frames(60);
  EXPECT_FALSE(Agent("Lead").HasPath());
  EXPECT_LT(glm::distance(Position("Lead"), letGo), 0.6f) << "he halts within about half a unit";
  // Guards against a step that was close by anyway: had he coasted 0.5 units, the step must have
  // been more than 1 unit ahead.
  EXPECT_GT(glm::distance(letGo, step), 2.f * glm::distance(letGo, Position("Lead")))
      << "well short of the step he was last given";
}

INSTANTIATE_TEST_SUITE_P(Steering, DragLetGo, ::testing::Values(LetGoCase{"Finger", false}, LetGoCase{"Keys", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chartest
