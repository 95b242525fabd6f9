// The floating joystick: a ring under the press point and a knob that follows the finger within 70 canvas units,
// grown and shrunk by scale, driven through the pointer frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/input/Pointer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/ui/JoystickOverlay.h"
#include "tests/game/core/GameFixture.h"

namespace {

using Client::Scripts::Level;
using Client::Scripts::Managers::GameManager;
using engine::Vec2;
using engine::Vec3;

// Thirteen of these frames, about 0.22 s, outlast a full grow or shrink, and the tests below rely
// on that count.
constexpr float kFrame = 1.f / 60.f;
const Vec2 kPress{300.f, 400.f};

class JoystickTest : public gametest::GameFixture {
 protected:
  // The overlay on a canvas of the default reference resolution, and a bare level (drawn-path control when
  // `handWrite`); the level is loaded only when `load`. Play is started.
  void Build(bool load = true, bool handWrite = false) {
    // Ring and Knob share this text: both start at scale 0 with their anchors in the same corner.
    const std::string image = R"(, "scale": [0, 0, 1], "components": [{"type": "UIRect", "anchorMin": [0, 0, 0],
        "anchorMax": [0, 0, 0], "size": [200, 200, 0]}, {"type": "Image", "pointerTarget": false}]})";
    UseContent({{"scenes/start.json", R"({"name": "Start", "children": [{"name": "Canvas",
        "components": [{"type": "Canvas"}], "children": [{"name": "Joystick", "components": [
          {"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0], "size": [0, 0, 0]},
          {"type": "JoystickOverlay", "isActiveOnStartup": true, "_jostickImageOnTouch": "@Canvas/Joystick/Ring:Image",
           "_movingJoystick": "@Canvas/Joystick/Knob:Image"}],
          "children": [{"name": "Ring")" + image +
                                          R"(, {"name": "Knob")" + image + "]}]}]}"},
                {"levels/level.json", R"({"name": "Level_1", "components": [{"type": "Level",
                    "_showFinishOnStart": false, "_isHandWriteMoving": )" +
                                          std::string(handWrite ? "true" : "false") + "}]}"}});
    engine::Instantiate(world, *LoadTemplate("scenes/start.json"));
    // The overlay is built before this, so it is there to hear the level load.
    if (load) engine::Instantiate(world, *LoadTemplate("levels/level.json")).GetComponent<Level>()->Load();
    GameManager::IsGameStarted.Value(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  engine::Pointer& Pointer() { return world.Get<engine::Pointer>(); }
  engine::Transform& Ring() { return world.Find("Canvas")->FindChild("Joystick/Ring")->GetTransform(); }
  engine::Transform& Knob() { return world.Find("Canvas")->FindChild("Joystick/Knob")->GetTransform(); }
  static Vec2 At(const engine::Transform& t) { return Vec2(t.LocalPosition()); }
  static float Size(const engine::Transform& t) { return t.LocalScale().x; }
  // Both images have this uniform scale.
  void ExpectScale(float scale) {
    // Compares exactly and on all three axes, so it holds only when the grow or shrink has
    // finished.
    EXPECT_EQ(Ring().LocalScale(), Vec3(scale, scale, scale));
    EXPECT_EQ(Knob().LocalScale(), Vec3(scale, scale, scale));
  }
};

TEST_F(JoystickTest, APressGrowsBothImagesUnderTheFingerAndTheReleaseShrinksThem) {
  Build();
  Pointer().Press(kPress);
  // The press takes effect in this frame: the images are in place at once, while their growth is
  // only partway.
  Frames(1);
  EXPECT_EQ(At(Ring()), kPress);
  EXPECT_EQ(At(Knob()), kPress);
  EXPECT_GT(Size(Ring()), 0.f);
  EXPECT_LT(Size(Ring()), 1.f);
  Frames(12);
  ExpectScale(1.f);
  Pointer().Release();
  Frames(13);
  ExpectScale(0.f);
  EXPECT_EQ(At(Ring()), kPress) << "the ring stays where it was";
}

struct KnobCase {
  Vec2 finger;  // from the press point
  Vec2 target;  // where the knob settles, from the press point
};

class JoystickKnob : public JoystickTest, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(JoystickKnob, TheKnobClosesOnTheFingerHeldWithin70PixelsOfTheRing) {
  Build();
  Pointer().Press(kPress);
  Frames(1);
  Pointer().MoveTo(kPress + GetParam().finger);
  Frames(1);
  // In the first frame the knob covers 32/60 of the way to the held-in target, not to the finger:
  // with the finger 100 away and the target at 70 it moves 37.33, not 53.33.
  const Vec2 first = kPress + GetParam().target * (32.f / 60.f);
  EXPECT_NEAR(At(Knob()).x, first.x, 1e-3f);
  EXPECT_NEAR(At(Knob()).y, first.y, 1e-3f);
  Frames(30);
  EXPECT_NEAR(At(Knob()).x, kPress.x + GetParam().target.x, 1e-3f);
  EXPECT_NEAR(At(Knob()).y, kPress.y + GetParam().target.y, 1e-3f);
  EXPECT_EQ(At(Ring()), kPress);
}

// A finger beyond 70 is scaled back along its own direction: (-60, 80) is 100 long, so it becomes
// (-42, 56). One at 50 is within reach and is followed exactly.
INSTANTIATE_TEST_SUITE_P(Fingers, JoystickKnob,
                         ::testing::Values(KnobCase{{100.f, 0.f}, {70.f, 0.f}}, KnobCase{{50.f, 0.f}, {50.f, 0.f}},
                                           KnobCase{{0.f, -300.f}, {0.f, -70.f}},
                                           KnobCase{{-60.f, 80.f}, {-42.f, 56.f}}));

TEST_F(JoystickTest, OnAScaledCanvasImagesArePlacedAndTheReachMeasuredInCanvasUnits) {
  // Set before Build, so the canvas has this size from the start. One pixel is then two canvas
  // units.
  Pointer().SetScreenSize({540.f, 960.f});  // half the reference resolution
  Build();
  Pointer().Press(kPress);
  Frames(1);
  EXPECT_EQ(At(Ring()), kPress * 2.f);
  // 200 pixels are 400 units, far past the reach, so the knob stops at 600 + 70 = 670. A reach of
  // 70 pixels would put it at 740.
  Pointer().MoveTo(kPress + Vec2(200.f, 0.f));
  Frames(40);
  EXPECT_NEAR(At(Knob()).x, kPress.x * 2.f + 70.f, 1e-3f) << "70 units are 35 pixels here";
}

struct StopCase {
  const char* name;
  bool gameStarted;  // the flag that turns false is the other one when true
};

class JoystickStop : public JoystickTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(JoystickStop, StoppedPlayOrForbiddenMovementShrinksTheImagesUntilTheNextPress) {
  Build();
  Pointer().Press(kPress);
  Frames(13);
  ExpectScale(1.f);
  // Each case touches only one of the two flags, so each is shown to stop the joystick by itself.
  auto& flag = GetParam().gameStarted ? GameManager::CanMovePlayer : GameManager::IsGameStarted;
  flag.Value(false);
  Frames(13);
  ExpectScale(0.f);
  flag.Value(true);
  Frames(13);
  ExpectScale(0.f);  // the finger is still down, but no new press came
  Pointer().Release();
  // The release gets a frame of its own, so that the next press counts as a new one.
  Frames(1);
  Pointer().Press(kPress + Vec2(100.f, 0.f));
  Frames(13);
  ExpectScale(1.f);
  EXPECT_EQ(At(Ring()), kPress + Vec2(100.f, 0.f));
}

INSTANTIATE_TEST_SUITE_P(Flags, JoystickStop,
                         ::testing::Values(StopCase{"MovementForbidden", true}, StopCase{"PlayStopped", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, APressDuringTheShrinkGrowsTheImagesAgainFromWhereTheyAre) {
  Build();
  Pointer().Press(kPress);
  Frames(13);
  Pointer().Release();
  // Six frames leave the shrink unfinished; the asserts make sure the size really lies between the
  // ends, or the comparison below would prove nothing.
  Frames(6);
  const float half = Size(Ring());
  ASSERT_GT(half, 0.f);
  ASSERT_LT(half, 1.f);
  Pointer().Press(kPress);
  Frames(1);
  // The growth goes on from the current size; a restart from zero would first make the images jump
  // smaller.
  EXPECT_GT(Size(Ring()), half);
  EXPECT_LT(Size(Ring()), 1.f);
  Frames(12);
  ExpectScale(1.f);
}

struct SilentCase {
  const char* name;
  bool load;
  bool handWrite;
};

class JoystickSilent : public JoystickTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(JoystickSilent, NothingShowsBeforeTheFirstLevelLoadOrInDrawnPathLevels) {
  Build(GetParam().load, GetParam().handWrite);
  // Half size tells two kinds of silence apart: with no level loaded nothing touches the images
  // and they stay at 0.5, while a drawn-path level brings them to 0.
  Ring().SetLocalScale(Vec3(0.5f));
  Knob().SetLocalScale(Vec3(0.5f));
  Pointer().Press(kPress);
  Frames(13);
  const float expected = GetParam().load ? 0.f : 0.5f;  // a drawn-path level keeps both at zero
  ExpectScale(expected);
  // Neither case may place the ring, so it is still at its starting point after the press.
  EXPECT_EQ(At(Ring()), Vec2(0.f));
}

INSTANTIATE_TEST_SUITE_P(Levels, JoystickSilent,
                         ::testing::Values(SilentCase{"NoLevelYet", false, false}, SilentCase{"DrawnPath", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
