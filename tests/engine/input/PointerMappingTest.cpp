/*
 * Checks the conversion of mouse and touch input into pixels of the play area, counted from its
 * bottom left corner, and the placing of that area inside a window. Window points and touch
 * fractions both end up relative to the origin that PlayArea gives, so the expected positions for
 * wide windows depend on the expected areas further down. Positions outside the area are kept as
 * they are, not clamped, and can be negative.
 */
#include <gtest/gtest.h>

#include "engine/input/ScreenMapping.h"

using namespace engine;

namespace {

struct WindowCase {
  const char* name;
  Vec2 point, windowPoints, pixels, expected;
};

// A point stands for its middle: add 0.5, scale by pixels per point, flip y, then subtract the
// area's origin. In the last case x is (681 + 0.5) * 2 - 555 = 808 and y is 1080 - (0 + 0.5) * 2 =
// 1079.
const WindowCase kWindowCases[] = {
    {"top left", {0, 0}, {540, 960}, {540, 960}, {0.5f, 959.5f}},
    {"bottom right", {539, 959}, {540, 960}, {540, 960}, {539.5f, 0.5f}},
    {"top left at twice the pixel density", {0, 0}, {540, 960}, {1080, 1920}, {1, 1919}},
    {"middle at twice the pixel density", {270, 480}, {540, 960}, {1080, 1920}, {541, 959}},
    {"left edge of the play area in a landscape window", {555, 0}, {1920, 1080}, {1920, 1080}, {0.5f, 1079.5f}},
    {"on the left bar", {100, 540}, {1920, 1080}, {1920, 1080}, {-454.5f, 539.5f}},
    {"last point of the area at twice the density", {681, 0}, {960, 540}, {1920, 1080}, {808, 1079}},
};

TEST(PointerMapping, WindowPointsBecomePixelsFromTheBottomLeft) {
  for (const WindowCase& c : kWindowCases) {
    const Vec2 p = WindowToPointer(c.point, c.windowPoints, c.pixels);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.name;
  }
}

// Fractions are positions, not points with a width, so no half is added: 0 and 1 land exactly on
// the screen edges.
TEST(PointerMapping, TouchFractionsBecomePixelsFromTheBottomLeft) {
  const Vec2 pixels(1080, 1920);
  EXPECT_EQ(TouchToPointer({0, 0}, pixels), Vec2(0, 1920));
  EXPECT_EQ(TouchToPointer({1, 1}, pixels), Vec2(1080, 0));
  EXPECT_EQ(TouchToPointer({0.25f, 0.75f}, pixels), Vec2(270, 480));
  // On a landscape screen the play area starts 555 pixels in.
  EXPECT_EQ(TouchToPointer({0.5f, 0.5f}, {1920, 1080}), Vec2(405, 540));
  // The left screen edge lies 555 pixels outside the area, hence the negative x.
  EXPECT_EQ(TouchToPointer({0, 1}, {1920, 1080}), Vec2(-555, 0));
}

struct AreaCase {
  const char* name;
  Vec2 pixels;
  ScreenRect expected;
};

// A window wider than 3:4 is narrowed to three quarters of its height, while narrower ones are
// filled. For 1001 x 999 the width is 749.25, cut to 749, and the origin is (1001 - 749) / 2 =
// 126.
const AreaCase kAreaCases[] = {
    {"a phone in portrait fills the window", {1080, 1920}, {{0, 0}, {1080, 1920}}},
    {"a tablet in portrait fills the window", {1536, 2048}, {{0, 0}, {1536, 2048}}},
    {"a full-HD monitor gets a centred portrait area", {1920, 1080}, {{555, 0}, {810, 1080}}},
    {"a square window is narrowed", {1000, 1000}, {{125, 0}, {750, 1000}}},
    {"odd sizes stay on whole pixels", {1001, 999}, {{126, 0}, {749, 999}}},
    {"a minimised window has no area", {0, 0}, {{0, 0}, {0, 0}}},
};

TEST(PointerMapping, PlayAreaIsPortraitAndCentred) {
  for (const AreaCase& c : kAreaCases) {
    const ScreenRect area = PlayArea(c.pixels);
    EXPECT_EQ(area.origin, c.expected.origin) << c.name;
    EXPECT_EQ(area.size, c.expected.size) << c.name;
  }
}

}  // namespace
