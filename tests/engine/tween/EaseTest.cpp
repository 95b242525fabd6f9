/*
 * Pins the easing curves with one table that gives each curve its name and its value half-way. The
 * tests walk that table to check the ends and midpoint, the clamping of progress, and the curve
 * that WithoutOvershoot returns for one that leaves 0..1. A new curve needs a row here, since the
 * table's size is compared with the list of enum names.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float half;  // value at progress 0.5
};

const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},     {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},     {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},        {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},       {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},   {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},     {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},   {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},     {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.1339746f},     {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},     {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f}, {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},     {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f}, {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(TweenEase, EveryCurveRunsFromZeroToOneThroughItsMidpoint) {
  ASSERT_EQ(std::size(kCases), std::size(EnumNames<Ease>::names));
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The enum value serves as the index, so the names must stand in the order of the enumerators.
    EXPECT_EQ(EnumNames<Ease>::names[static_cast<int>(c.ease)], c.name);
    EXPECT_NEAR(Evaluate(c.ease, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1.f), 1.f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
  }
}

TEST(TweenEase, ProgressOutsideTheUnitRangeIsClamped) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Evaluate(c.ease, -0.5f), 0.f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 2.f), 1.f, 1e-6f);
  }
}

// Whether the curve stays within 0..1 at every hundredth of its progress.
bool StaysWithinItsEnds(Ease ease) {
  // 101 samples with both ends, compared without tolerance: a value just above 1 already counts as
  // leaving the range.
  for (int i = 0; i <= 100; ++i) {
    const float v = Evaluate(ease, static_cast<float>(i) / 100.f);
    if (v < 0.f || v > 1.f) return false;
  }
  return true;
}

TEST(TweenEase, WithoutOvershootStaysWithinTheEndsAndLeavesCurvesThatDoAlone) {
  int overshooting = 0;
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Ease tame = WithoutOvershoot(c.ease);
    EXPECT_TRUE(StaysWithinItsEnds(tame));
    if (StaysWithinItsEnds(c.ease)) {
      EXPECT_EQ(tame, c.ease);
    } else {
      ++overshooting;
      // The same form: in curves lag behind the straight line, out curves run ahead of it.
      EXPECT_EQ(Evaluate(tame, 0.25f) < 0.25f, Evaluate(c.ease, 0.25f) < 0.25f);
      EXPECT_EQ(Evaluate(tame, 0.75f) < 0.75f, Evaluate(c.ease, 0.75f) < 0.75f);
    }
  }
  // Three forms each of back and elastic. The count also proves that the branch for replaced
  // curves ran.
  EXPECT_EQ(overshooting, 6) << "the back and elastic curves";
}

}  // namespace
