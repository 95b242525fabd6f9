/*
 * Plays position, rotation and scale shakes on TweenWorld's target and measures, frame by frame,
 * how far the transform strays from a known rest pose. Start picks the tween call for a case and
 * Offset measures the matching property, both by the same What value. SetUp seeds the random
 * generator and restores the rest pose before each test, so the tests do not depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/tween/TweenWorld.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

enum class What { Position, Rotation, Scale };

struct ShakeCase {
  const char* name;
  What what;
  ShakeSettings settings;
  float duration;
};

class TweenShakes : public TweenWorld {
 protected:
  void SetUp() override {
    Random::Seed(7);
    transform.SetLocalPosition(rest.position);
    transform.SetLocalEuler(rest.euler);
    transform.SetLocalScale(rest.scale);
  }

  Tween Start(const ShakeCase& c) {
    switch (c.what) {
      case What::Position: return tweens.ShakePosition(transform, c.duration, c.settings);
      case What::Rotation: return tweens.ShakeRotation(transform, c.duration, c.settings);
      case What::Scale: return tweens.ShakeScale(transform, c.duration, c.settings);
    }
    return {};
  }

  // How far the shaken value is from rest, per axis (degrees for rotations).
  Vec3 Offset(What what) const {
    switch (what) {
      case What::Position: return transform.LocalPosition() - rest.position;
      // The inverse of the rest rotation cancels it out and leaves just the turn the shake added:
      // an unshaken transform gives zero on each axis, though rest itself is turned 30 degrees
      // about y.
      case What::Rotation: return QuatToEuler(glm::inverse(EulerToQuat(rest.euler)) * transform.LocalRotation());
      case What::Scale: return transform.LocalScale() - rest.scale;
    }
    return {};
  }

  struct {
    Vec3 position{1.f, 2.f, 3.f};
    Vec3 euler{0.f, 30.f, 0.f};
    Vec3 scale{1.f, 1.f, 1.f};
  } rest;
};

const ShakeCase kCases[] = {
    {"position", What::Position, {Vec3(0.1f), 2, 90.f, true}, 2.f},
    {"position per axis, no fade", What::Position, {Vec3(0.5f, 0.f, 0.2f), 10, 180.f, false}, 1.f},
    {"rotation", What::Rotation, {Vec3(0.2f), 4, 90.f, true}, 1.f},
    {"rotation, strong and straight", What::Rotation, {Vec3(20.f), 6, 0.f, false}, 1.f},
    {"scale", What::Scale, {Vec3(0.3f), 8, 45.f, true}, 0.5f},
};

TEST_F(TweenShakes, StayWithinTheirStrengthAndEndAtRest) {
  for (const ShakeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Tween t = Start(c);
    Vec3 furthest(0.f);
    // The loop ends only when the tween does, so kCases must hold no endless shake.
    while (t.IsActive()) {
      world.Frame(1.f / 120.f);
      furthest = glm::max(furthest, glm::abs(Offset(c.what)));
    }
    // The bound is per axis: a strength of 0.5 allows 0.50051, while a strength of 0 allows
    // 0.00001, so that axis has to stay still.
    const Vec3 slack = c.settings.strength * 1e-3f + 1e-5f;
    EXPECT_TRUE(glm::all(glm::lessThanEqual(furthest, c.settings.strength + slack)))
        << furthest.x << " " << furthest.y << " " << furthest.z;
    EXPECT_GT(glm::length(furthest), 0.f);
    EXPECT_LT(glm::length(Offset(c.what)), 1e-4f);
  }
}

TEST_F(TweenShakes, FadingOutLeavesTheLastShakesWeakest) {
  Tween t = tweens.ShakePosition(transform, 2.f, {Vec3(1.f), 10, 90.f, true});
  float early = 0.f, late = 0.f;
  for (int frame = 1; t.IsActive(); ++frame) {
    world.Frame(1.f / 60.f);
    const float d = glm::length(Offset(What::Position));
    // Two seconds take about 120 frames: the first 30 are the opening half second, those past 100
    // roughly the last third of a second.
    if (frame <= 30) early = std::max(early, d);
    if (frame > 100) late = std::max(late, d);
  }
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(late, 0.5f);
}

TEST_F(TweenShakes, AnEndlessShakeStaysBoundedUntilKilledWhereItIs) {
  // An idle shake: one-second cycles repeated without end.
  Tween t = tweens.ShakeRotation(transform, 1.f, {Vec3(0.2f), 4, 90.f, true}).Repeated(-1, LoopMode::Incremental);
  float furthest = 0.f;
  for (int i = 0; i < 16 * 5; ++i) {
    world.Frame(tweentest::kFrame);
    const Vec3 o = glm::abs(Offset(What::Rotation));
    furthest = std::max({furthest, o.x, o.y, o.z});
    // Sixteen frames of 1/16 s make one cycle, so i = 15, 31 and so on land on a cycle's end,
    // where the shake must be back at rest.
    if (i % 16 == 15) {
      EXPECT_LT(glm::length(Offset(What::Rotation)), 1e-3f) << "cycle " << i / 16;
    }
  }
  EXPECT_TRUE(t.IsActive());
  EXPECT_GT(furthest, 0.f);
  EXPECT_LE(furthest, 0.2f + 1e-3f);
  Run(0.3f);
  t.Kill();
  const Quat stopped = transform.LocalRotation();
  Run(1.f);
  EXPECT_EQ(transform.LocalRotation(), stopped);
}

TEST_F(TweenShakes, TheSameSeedShakesTheSameWay) {
  std::vector<Vec3> paths[2];
  for (auto& path : paths) {
    // Seed and starting position are both reset, since the two paths are compared exactly.
    Random::Seed(42);
    transform.SetLocalPosition(rest.position);
    Tween t = tweens.ShakePosition(transform, 0.5f, {Vec3(1.f), 10, 90.f, true});
    while (t.IsActive()) {
      world.Frame(tweentest::kFrame);
      path.push_back(transform.LocalPosition());
    }
  }
  EXPECT_EQ(paths[0], paths[1]);
}

}  // namespace
