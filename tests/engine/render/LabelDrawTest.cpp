// The renderer's labels: each is set in type once per font size it is shown at, so that one pulsing in size sends
// no new picture to the GPU once it has been through its sizes; a new text is set again.
#include <gtest/gtest.h>

#include "engine/camera/MainCamera.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GlApis.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

class LabelDraw : public testing::TestWithParam<GlApi> {
 protected:
  void SetUp() override {
    auto opened = rendertest::OpenDisplay("labels", 108, 192, GetParam());
    if (!opened) GTEST_SKIP() << opened.GetStatus().ToString();
    display = std::move(*opened);
    world.Get<Content>().SetRoot(RENDER_CONTENT);
    world.Get<Pointer>().SetScreenSize(display->PixelSize());
    ASSERT_TRUE(world.Get<Renderer>().Attach(*display));
    world.CreateObject("camera").AddComponent<MainCamera>();
    SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& o = world.CreateObject("label", &canvas);
    o.AddComponent<UIRect>().SetSize({1000.f, 400.f});
    label = &o.AddComponent<Label>();
    label->SetText("GO");
  }
  // Draws a frame with the label at `size` canvas units; how many label pictures it set in type.
  int FrameAt(float size) {
    label->SetFontSize(size);
    world.Frame(1.f / 60.f);
    return world.Get<Renderer>().LastStats().labelsSet;
  }

  std::unique_ptr<Display> display;
  World world;
  Label* label = nullptr;
};

TEST_P(LabelDraw, IsSetInTypeOncePerFontSizeItIsShownAt) {
  // A tenth of the 1080-unit canvas: 100 units are 10 pixels, 200 are 20.
  EXPECT_EQ(FrameAt(100.f), 1);
  EXPECT_EQ(FrameAt(200.f), 1);
  for (int cycle = 0; cycle < 3; ++cycle) {
    EXPECT_EQ(FrameAt(100.f), 0) << "cycle " << cycle;
    EXPECT_EQ(FrameAt(200.f), 0) << "cycle " << cycle;
  }
  EXPECT_EQ(FrameAt(201.f), 0) << "a line height within the same font size gives the same picture";
}

TEST_P(LabelDraw, IsSetAgainWhenItsTextChangesOrItComesBack) {
  EXPECT_EQ(FrameAt(100.f), 1);
  label->SetText("STOP");
  EXPECT_EQ(FrameAt(100.f), 1);
  EXPECT_EQ(FrameAt(100.f), 0);

  label->Owner().SetActive(false);
  EXPECT_EQ(FrameAt(100.f), 0);
  label->Owner().SetActive(true);
  EXPECT_EQ(FrameAt(100.f), 1) << "a label out of sight keeps nothing";
}

INSTANTIATE_TEST_SUITE_P(EachGlApi, LabelDraw, testing::ValuesIn(rendertest::kGlApis), rendertest::GlApiName);

}  // namespace
