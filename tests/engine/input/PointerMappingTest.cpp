/*
 * Checks how window points and touch fractions turn into pixels counted from the bottom left of
 * the play area, and how that area is fitted into a screen. The expected positions have the area's
 * origin taken off, so they rest on the same rectangles that the PlayArea table at the end pins
 * down. Positions outside the area are not clamped: they come out negative to its left or below
 * it.
 */
#include <gtest/gtest.h>

#include "engine/input/ScreenMapping.h"

using namespace engine;

namespace {

struct WindowCase {
  const char* name;
  Vec2 point, windowPoints, pixels, expected;
};

// A point stands for the middle of its square, so half a point is added before scaling: {681, 0}
// at twice the density gives 681.5 * 2 - 555 = 808 across and 1080 - 0.5 * 2 = 1079 up.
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

TEST(PointerMapping, TouchFractionsBecomePixelsFromTheBottomLeft) {
  const Vec2 pixels(1080, 1920);
  EXPECT_EQ(TouchToPointer({0, 0}, pixels), Vec2(0, 1920));
  EXPECT_EQ(TouchToPointer({1, 1}, pixels), Vec2(1080, 0));
  // Fractions are of the whole screen with y downwards, and get no half-pixel shift: 0.25 * 1080 =
  // 270 and (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(TouchToPointer({0.25f, 0.75f}, pixels), Vec2(270, 480));
  // On a landscape screen the play area starts 555 pixels in.
  EXPECT_EQ(TouchToPointer({0.5f, 0.5f}, {1920, 1080}), Vec2(405, 540));
  EXPECT_EQ(TouchToPointer({0, 1}, {1920, 1080}), Vec2(-555, 0));
}

TEST(PointerMapping, PositionsCountFromThePlayAreaInsideTheSafeArea) {
  const Insets notch{90, 0, 30, 0};  // pixels
  // The top of the area lies 90 pixels down a 2340-pixel screen; its bottom 30 pixels up.
  EXPECT_EQ(TouchToPointer({0, 0}, {1080, 2340}, notch), Vec2(0, 2310));
  EXPECT_EQ(TouchToPointer({0.5f, 1}, {1080, 2340}, notch), Vec2(540, -30));
  // 45 points down at twice the density: 2249 pixels up the screen, 2219 up the area.
  const Vec2 p = WindowToPointer({0, 45}, {540, 1170}, {1080, 2340}, notch);
  EXPECT_NEAR(p.x, 1.f, 1e-4f);
  EXPECT_NEAR(p.y, 2219.f, 1e-4f);
}

struct AreaCase {
  const char* name;
  Vec2 pixels;
  ScreenRect expected;
  Insets safe{};
};

// Insets (top, right, bottom, left) come off first, then the width is held to three quarters of
// the height and centred in what is left. With 100 off the left of 2340, the area starts at 100 +
// (2240 - 810) / 2 = 815. Widths round down: 999 * 0.75 = 749.25 gives 749.
const AreaCase kAreaCases[] = {
    {"a phone in portrait fills the window", {1080, 1920}, {{0, 0}, {1080, 1920}}},
    {"a tablet in portrait fills the window", {1536, 2048}, {{0, 0}, {1536, 2048}}},
    {"a full-HD monitor gets a centred portrait area", {1920, 1080}, {{555, 0}, {810, 1080}}},
    {"a square window is narrowed", {1000, 1000}, {{125, 0}, {750, 1000}}},
    {"odd sizes stay on whole pixels", {1001, 999}, {{126, 0}, {749, 999}}},
    {"a minimised window has no area", {0, 0}, {{0, 0}, {0, 0}}},
    {"a notch at the top of a phone", {1080, 2340}, {{0, 0}, {1080, 2250}}, {90, 0, 0, 0}},
    {"rounded corners all round", {1080, 2340}, {{30, 40}, {1020, 2260}}, {40, 30, 40, 30}},
    {"a landscape phone with its notch on the left", {2340, 1080}, {{815, 0}, {810, 1080}}, {0, 0, 0, 100}},
    {"insets wider than the window leave no area", {100, 100}, {{80, 60}, {0, 0}}, {60, 0, 60, 60}},
};

TEST(PointerMapping, PlayAreaIsPortraitAndCentred) {
  for (const AreaCase& c : kAreaCases) {
    const ScreenRect area = PlayArea(c.pixels, c.safe);
    EXPECT_EQ(area.origin, c.expected.origin) << c.name;
    EXPECT_EQ(area.size, c.expected.size) << c.name;
  }
}

}  // namespace
