// The display's context: the kind of OpenGL asked for, OpenGL ES where desktop 3.3 is missing, and the play
// area kept clear of the safe area's insets.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Display.h"
#include "tests/engine/render/GlApis.h"

using namespace engine;

namespace {

std::string Version() { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

class DisplayKind : public testing::TestWithParam<GlApi> {};

TEST_P(DisplayKind, IsTheKindAskedForAndAntiAliasedWhereTheDriverCan) {
  auto display = rendertest::OpenDisplay("kind", 64, 64, GetParam());
  if (!display) GTEST_SKIP() << display.GetStatus().ToString();
  EXPECT_EQ((*display)->Api(), GetParam());
  EXPECT_EQ(Version().starts_with("OpenGL ES 3."), GetParam() == GlApi::Es) << Version();
  // Mesa's llvmpipe multisamples either kind of context (its interpreter, softpipe, neither).
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer.find("llvmpipe") != std::string::npos) {
    EXPECT_EQ((*display)->Samples(), 4) << renderer;
  }
}

// Frames presented faster than they are drawn (no vertical sync) wait for the oldest once the queue is full, so that
// an unpaced run keeps its memory flat.
TEST_P(DisplayKind, PresentKeepsAtMostAFewFramesInFlight) {
  auto display = rendertest::OpenDisplay("queue", 512, 512, GetParam());
  if (!display) GTEST_SKIP() << display.GetStatus().ToString();
  std::size_t most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // Many full-window clears of a multisampled buffer: far more work than queueing the frame.
    for (int i = 0; i < 40; ++i) {
      glClearColor(static_cast<float>(i % 2), 0.f, 0.f, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    (*display)->Present();
    most = std::max(most, (*display)->FramesInFlight());
  }
  EXPECT_LE(most, Display::kFramesInFlight);
  (*display)->Finish();
  (*display)->Present();
  EXPECT_LE((*display)->FramesInFlight(), 1u) << "finished frames leave the queue";
}

INSTANTIATE_TEST_SUITE_P(EachGlApi, DisplayKind, testing::ValuesIn(rendertest::kGlApis), rendertest::GlApiName);

// Mesa's drivers report the version the environment tells them to, so a desktop GL older than 3.3 can be had here.
TEST(Display, TakesOpenGlEsWhereDesktopOpenGl33IsMissing) {
  setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
  if (rendertest::OpenDisplay("old desktop", 64, 64, GlApi::Desktop))
    GTEST_SKIP() << "this driver does not take Mesa's version override";
  auto display = rendertest::OpenDisplay("automatic", 64, 64, GlApi::Automatic);
  ASSERT_TRUE(display) << display.GetStatus().ToString();
  EXPECT_EQ((*display)->Api(), GlApi::Es);
  EXPECT_TRUE(Version().starts_with("OpenGL ES 3.")) << Version();
}

TEST(Display, PlayAreaKeepsClearOfTheSafeArea) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  DisplaySettings settings;
  settings.width = 540;
  settings.height = 960;
  settings.safeArea = {40.f, 0.f, 20.f, 10.4f};
  auto display = Display::Open(settings);
  if (!display) GTEST_SKIP() << display.GetStatus().ToString();
  const Vec2 scale = (*display)->PixelSize() / (*display)->WindowSize();
  const ScreenRect area = (*display)->PlayArea();
  // A part of a pixel counts whole, so that the area starts on a pixel.
  const float left = std::ceil(10.4f * scale.x);
  EXPECT_EQ(area.origin, Vec2(left, 20.f * scale.y));
  EXPECT_EQ(area.size, Vec2(540.f * scale.x - left, 900.f * scale.y));
}

}  // namespace
