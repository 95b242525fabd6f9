/*
 * Checks how a canvas maps its reference resolution to the screen and how that scale reaches
 * layout, clicks and gesture units. Scale factors are tested directly; the other tests build
 * elements, refresh the UI and compare the resulting boxes in pixels, given as lower corner and
 * size. Tapping the same elements shows that drawing and hit testing agree, except for a turned
 * element, which is hit by its unturned box.
 */
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

using engine::CanvasFit;
using engine::UIBox;

struct ScaleCase {
  const char* name;
  Vec2 screen;
  CanvasFit fit;
  float scale;
};

class CanvasScale : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
  canvas.SetFit(GetParam().fit);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(GetParam().screen), GetParam().scale);
}

// FitInside takes the smaller of the two ratios: 1920 x 1080 gives 1920 / 1080 = 1.78 and 1080 /
// 1920 = 0.5625, so 0.5625 wins. An empty screen gives 0 by the same rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScale,
    ::testing::Values(ScaleCase{"Reference", {1080, 1920}, CanvasFit::FitInside, 1.f},
                      ScaleCase{"HalfSize", {540, 960}, CanvasFit::FitInside, 0.5f},
                      ScaleCase{"TallPhoneFitsWidth", {1080, 2400}, CanvasFit::FitInside, 1.f},
                      ScaleCase{"LandscapeFitsHeight", {1920, 1080}, CanvasFit::FitInside, 0.5625f},
                      ScaleCase{"LandscapeMatchWidth", {1920, 1080}, CanvasFit::MatchWidth, 1920.f / 1080.f},
                      ScaleCase{"TallPhoneMatchHeight", {1080, 2400}, CanvasFit::MatchHeight, 1.25f},
                      ScaleCase{"EmptyScreen", {0, 1920}, CanvasFit::FitInside, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
  const char* name;
  Vec2 screen;
  UIBox corner;  // a 100 x 50 element anchored to the upper-right corner, 10 units in
  UIBox centre;  // a 200 x 200 element anchored at the centre
};

class CanvasLayout : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasLayout, AnchoredElementsFollowTheScreenAndTakeTheirClicksThere) {
  const ScreenCase& c = GetParam();
  pointer.SetScreenSize(c.screen);
  engine::SceneObject& corner = world.CreateObject("Corner", &canvasObject);
  auto& rect = corner.AddComponent<engine::UIRect>();
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetSize({100, 50});
  // With anchor and pivot both in the upper-right corner, this offsets the element's own
  // upper-right corner. On the reference screen that corner is at (1070, 1910), so the box starts
  // at (970, 1860); at half size the offset shrinks to 5 pixels.
  rect.SetAnchoredPosition({-10, -10});
  corner.AddComponent<engine::Image>();
  int clicks = 0;
  auto& centre = world.CreateObject("Centre", &canvasObject);
  centre.AddComponent<engine::UIRect>().SetSize({200, 200});
  centre.AddComponent<engine::Image>();
  centre.AddComponent<engine::Button>().Connect([&] { ++clicks; });

  ui.Refresh();
  ASSERT_EQ(ui.DrawList().size(), 2u);
  EXPECT_EQ(ui.DrawList()[0].box, c.corner);
  EXPECT_EQ(ui.DrawList()[1].box, c.centre);
  Tap(c.centre.Center());
  // One pixel outside the lower corner, so this tap must not add a click.
  Tap(c.centre.min - Vec2(1.f));
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasLayout,
    ::testing::Values(ScreenCase{"Reference", {1080, 1920}, {{970, 1860}, {100, 50}}, {{440, 860}, {200, 200}}},
                      ScreenCase{"HalfSize", {540, 960}, {{485, 930}, {50, 25}}, {{220, 430}, {100, 100}}},
                      ScreenCase{"TallPhone", {1080, 2400}, {{970, 2340}, {100, 50}}, {{440, 1100}, {200, 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, CanvasObjectScaleShrinksTheCanvasAboutTheScreenCentre) {
  canvasObject.GetTransform().SetLocalScale(engine::Vec3(0.5f));
  world.CreateObject("Fill", &canvasObject).AddComponent<engine::Image>();  // no UIRect: stretched over the canvas
  ui.Refresh();
  ASSERT_EQ(ui.DrawList().size(), 1u);
  // The 1080 x 1920 canvas halves to 540 x 960 around the centre (540, 960), which puts its lower
  // corner at (270, 480).
  EXPECT_EQ(ui.DrawList()[0].box, (UIBox{{270, 480}, {540, 960}}));
  EXPECT_FLOAT_EQ(ui.DrawList()[0].pixelScale, 0.5f);
}

TEST_F(UITest, GesturesMeasureInUnitsOfTheBaseCanvas) {
  const struct {
    Vec2 screen;
    float pixelsPerUnit;
  } cases[] = {{{1080, 1920}, 1.f}, {{360, 640}, 1.f / 3.f}, {{2160, 3840}, 2.f}, {{1920, 1080}, 0.5625f}};
  engine::SceneObject& above = world.CreateObject("Above");
  auto& top = above.AddComponent<engine::Canvas>();
  // Half the base canvas's reference makes a wrong choice visible: on a 1080 x 1920 screen this
  // canvas would give 2 where 1 is expected.
  top.SetReferenceResolution({540, 960});
  top.SetSortOrder(1);
  for (const auto& c : cases) {
    pointer.SetScreenSize(c.screen);
    EXPECT_FLOAT_EQ(ui.PixelsPerUnit(), c.pixelsPerUnit) << "the canvas drawn first counts, at " << c.screen.x;
  }
  canvasObject.SetActive(false);
  above.SetActive(false);
  EXPECT_FLOAT_EQ(ui.PixelsPerUnit(), 1.f) << "without a canvas a unit is a pixel";
}

TEST_F(UITest, ATurnedElementIsDrawnTurnedButLaidOutAndHitUnturned) {
  engine::SceneObject& arrow = Box("Arrow", {540, 960}, {400, 100});
  int clicks = 0;
  arrow.AddComponent<engine::Button>().Connect([&] { ++clicks; });
  arrow.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), engine::Vec3(0.f, 0.f, 1.f)));
  ui.Refresh();
  ASSERT_EQ(ui.DrawList().size(), 1u);
  EXPECT_NEAR(ui.DrawList()[0].turn, glm::radians(90.f), 1e-5f);
  EXPECT_EQ(ui.DrawList()[0].box, (UIBox{{340, 910}, {400, 100}}));
  // The unturned box spans x from 340 to 740. Turned by 90 degrees it would span only 490 to 590,
  // so a hit at 720 proves that the turn is ignored.
  Tap({720, 960});  // inside the unturned box, outside the turned one
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
