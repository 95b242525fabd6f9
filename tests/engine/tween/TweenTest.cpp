/*
 * Plays single tweens on the fixture's target object or on a local variable, and checks values,
 * completion counts and handles after a number of 1/16 s frames. A tween is set up by chained
 * calls and first advances in the next frame, so options and callbacks can be attached after it is
 * made. Several tests call Complete or Kill again, or run on past the end, because an ended tween
 * must stay ended and its completion must be reported no more than once.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/tween/TweenWorld.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

// Anything with an alpha, as UI elements have.
class Fader : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1.f;
};

using Tweening = TweenWorld;

TEST_F(Tweening, MovesToItsTargetOverItsDurationWithTheDefaultEase) {
  int completions = 0;
  Tween t = tweens.Move(transform, {4.f, 0.f, 0.f}, 1.f).WhenDone([&] { ++completions; });
  Run(0.5f);
  // Computed from the same default curve, so the check still holds if that default is changed.
  EXPECT_NEAR(transform.Position().x, 4.f * Evaluate(kDefaultEase, 0.5f), 1e-5f);
  EXPECT_TRUE(t.IsActive());
  Run(0.5f);
  EXPECT_EQ(transform.Position(), Vec3(4.f, 0.f, 0.f));
  EXPECT_FALSE(t.IsActive());
  // Goes on past the end, to catch a completion that is reported a second time.
  Run(0.5f);
  EXPECT_EQ(completions, 1);
}

struct LoopCase {
  const char* name;
  LoopMode mode;
  int loops;
  float atOneAndAHalf;  // value half-way through the second loop
  float atEnd;
};

TEST_F(Tweening, LoopsPlayInTheirMode) {
  // Each loop runs from 0 to 4 in one second. At 1.5 s yoyo is half-way back and restart half-way
  // up again, both at 2, while incremental adds the 4 of its first loop: 4 + 2 = 6, ending at 8.
  // An even number of yoyo loops ends at the start, an odd number at the end.
  const LoopCase cases[] = {
      {"yoyo twice ends at the start", LoopMode::Yoyo, 2, 2.f, 0.f},
      {"yoyo three times ends at the end", LoopMode::Yoyo, 3, 2.f, 4.f},
      {"restart", LoopMode::Restart, 2, 2.f, 4.f},
      {"incremental", LoopMode::Incremental, 2, 6.f, 8.f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1.f;
    int completions = 0;
    tweens.Float(0.f, 4.f, 1.f, [&](float v) { value = v; })
        .Eased(Ease::Linear)
        .Repeated(c.loops, c.mode)
        .WhenDone([&] { ++completions; });
    Run(1.5f);
    EXPECT_NEAR(value, c.atOneAndAHalf, 1e-5f);
    // The rest of the playing time: 0.5 s for two loops, 1.5 s for three.
    Run(static_cast<float>(c.loops) - 1.5f);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweening, YoyoRotationReturnsToTheHeadingItStartedFrom) {
  transform.SetLocalEuler({0.f, 40.f, 0.f});
  tweens.RotateLocal(transform, EulerToQuat({0.f, 43.f, 0.f}), 0.75f).Eased(Ease::InOutSine).Repeated(2, LoopMode::Yoyo);
  float furthest = 0.f;
  // 24 frames make 1.5 s, the length of both loops. One loop is exactly 12 frames, so the turning
  // point falls on a frame and the furthest heading can be measured as the full 3 degrees.
  for (int i = 0; i < 24; ++i) {
    world.Frame(tweentest::kFrame);
    furthest = std::max(furthest, transform.LocalEuler().y - 40.f);
  }
  EXPECT_NEAR(furthest, 3.f, 1e-3f);
  EXPECT_NEAR(transform.LocalEuler().y, 40.f, 1e-3f);
}

TEST_F(Tweening, RotationsTakeTheShortestWay) {
  transform.SetEuler({0.f, 170.f, 0.f});
  tweens.Rotate(transform, EulerToQuat({0.f, -170.f, 0.f}), 1.f).Eased(Ease::Linear);
  Run(0.5f);
  // The short way is 20 degrees through 180, the long way 340 through 0. Half-way along the short
  // one the heading may read as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::abs(transform.Euler().y), 180.f, 0.01f);
}

struct EndCase {
  const char* name;
  bool complete;  // otherwise kill
  int loops;
  float expected;
  int completions;
};

TEST_F(Tweening, CompleteJumpsToTheLastLoopsEndOnceAndKillStopsWhereItIs) {
  // Stopped at 0.5 s of a linear run from 0 to 4. Completing two yoyo loops gives 0, as the second
  // would have ended there, and killing keeps the 2 reached so far without reporting completion.
  const EndCase cases[] = {
      {"complete", true, 1, 4.f, 1},
      {"complete a back-and-forth", true, 2, 0.f, 1},
      {"kill", false, 1, 2.f, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1.f;
    int completions = 0;
    Tween t = tweens.Float(0.f, 4.f, 1.f, [&](float v) { value = v; })
                  .Eased(Ease::Linear)
                  .Repeated(c.loops, LoopMode::Yoyo)
                  .WhenDone([&] { ++completions; });
    Run(0.5f);
    if (c.complete) {
      t.Complete();
    } else {
      t.Kill();
    }
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_FALSE(t.IsActive());
    // Calls on an ended tween must change neither the value nor the count.
    t.Complete();
    t.Kill();
    Run(2.f);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(Tweening, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  float value = -1.f;
  int completions = 0;
  Tween t = tweens.Float(0.f, 1.f, 1.f, [&](float v) { value = v; })
                .Repeated(-1, LoopMode::Incremental)
                .WhenDone([&] { ++completions; });
  Run(10.5f);
  EXPECT_TRUE(t.IsActive());
  t.Complete();
  // After 10.5 s ten loops have added 1 each and the eleventh is under way from 10 to 11. With no
  // last loop to jump to, completing takes the end of that one.
  EXPECT_FLOAT_EQ(value, 11.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, CompleteCalledFromItsOwnUpdateCompletesOnce) {
  float value = -1.f;
  int completions = 0;
  // Declared before the tween is made, because the stepped callback captures the handle by
  // reference and needs it assigned by the first frame.
  Tween t;
  t = tweens.Float(0.f, 4.f, 1.f, [&](float v) { value = v; })
          .WhenStepped([&] { t.Complete(); })
          .WhenDone([&] { ++completions; });
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 4.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, DelayWaitsAndTheStartingValueIsReadWhenItEnds) {
  tweens.Move(transform, {0.f, 0.f, 10.f}, 1.f).Eased(Ease::Linear).Delayed(0.5f);
  Run(0.25f);
  EXPECT_EQ(transform.Position(), Vec3(0.f));
  transform.SetPosition({0.f, 0.f, 6.f});  // moved by someone else during the delay
  Run(0.25f + 0.5f);
  // The delay ends at 0.5 s with the object at 6, and half of the way to 10 is 8. A start read
  // when the tween was made would give 5.
  EXPECT_NEAR(transform.Position().z, 8.f, 1e-5f);
}

TEST_F(Tweening, UnscaledTweensRunWhileTimeStands) {
  world.GetTime().timeScale = 0.f;
  float scaled = 0.f, unscaled = 0.f;
  tweens.Float(0.f, 1.f, 0.5f, [&](float v) { scaled = v; });
  tweens.Float(0.f, 1.f, 0.5f, [&](float v) { unscaled = v; }).RealTime();
  Run(1.f);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_EQ(unscaled, 1.f);
  // The scaled tween has not ended; it waits at its start for time to move again.
  EXPECT_EQ(tweens.Running(), 1u);
}

TEST_F(Tweening, ATweenDiesSilentlyWithItsTargetOrLink) {
  SceneObject& owner = world.CreateObject("owner");
  auto& fader = world.CreateObject("fader").AddComponent<Fader>();
  int calls = 0;
  Tween move = tweens.Move(transform, {5.f, 0.f, 0.f}, 1.f).WhenStepped([&] { ++calls; }).WhenDone([&] { ++calls; });
  Tween fade = tweens.Alpha(fader, 0.f, 1.f).WhenDone([&] { ++calls; });
  // Three ways to be bound to something that goes: a tween that moves the object's transform, one
  // that fades a component, and one that has no target but is tied to an owner.
  Tween linked = tweens.Float(0.f, 1.f, 1.f, [&](float) {}).TiedTo(owner).WhenDone([&] { ++calls; });
  Run(0.25f);
  EXPECT_LT(fader.Alpha(), 1.f);
  // Steps taken while the targets lived are rightful calls, so counting starts afresh before they
  // are destroyed.
  calls = 0;
  world.Destroy(object);
  world.Destroy(fader);
  world.Destroy(owner);
  world.Frame(tweentest::kFrame);  // out of play at once, though they exist to the end of this frame
  EXPECT_EQ(calls, 0);
  Run(1.f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(tweens.Running(), 0u);
}

TEST_F(Tweening, KillingByTargetOrLinkStopsOnlyThoseTweens) {
  SceneObject& other = world.CreateObject("other");
  Tween own = tweens.Move(transform, {1.f, 0.f, 0.f}, 1.f);
  Tween linked = tweens.Float(0.f, 1.f, 1.f, [](float) {}).TiedTo(object);
  Tween foreign = tweens.Move(other.GetTransform(), {1.f, 0.f, 0.f}, 1.f);
  // Counts both the tween that moves the object's transform and the one that is only tied to the
  // object.
  EXPECT_EQ(tweens.KillAllOf(object), 2);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_TRUE(foreign.IsActive());
}

TEST_F(Tweening, IntegersCountToTheirEndRoundedAndReportEveryUpdate) {
  std::vector<int> seen;
  tweens.Int(0, 300, 0.5f, [&](int v) { seen.push_back(v); }).Eased(Ease::Linear);
  Run(1.f);
  // 0.5 s is 8 frames, so the callback runs 8 times and is silent for the rest of the second. Each
  // frame adds 300 / 8 = 37.5.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen.front(), 38);  // 37.5 rounded
  EXPECT_EQ(seen.back(), 300);
}

TEST_F(Tweening, ACallbackMayStartTheNextTweenAndOldHandlesStayDead) {
  // Each cycle starts the next from its completion, as an idle sway does.
  std::vector<Tween> cycles;
  // A std::function, so that the lambda can name itself: each completion adds a new tween while
  // the tweens are being advanced.
  std::function<void()> next = [&] {
    cycles.push_back(tweens.Float(0.f, 1.f, 0.25f, [](float) {}).WhenDone([&] { next(); }));
  };
  next();
  Run(2.f);
  // Two seconds are 32 frames and a cycle lasts four. Seven leaves slack: even at five frames a
  // cycle there would be six completions and a seventh cycle running.
  ASSERT_GE(cycles.size(), 7u);
  for (std::size_t i = 0; i + 1 < cycles.size(); ++i) EXPECT_FALSE(cycles[i].IsActive());
  EXPECT_TRUE(cycles.back().IsActive());
  EXPECT_EQ(tweens.Running(), 1u);
}

TEST_F(Tweening, AZeroLengthTweenCompletesAtItsFirstAdvance) {
  int completions = 0;
  tweens.Scale(transform, 0.f, 0.f).WhenDone([&] { ++completions; });
  // Nothing may finish inside Scale itself, since WhenDone is attached only after it returns and
  // would miss the completion.
  EXPECT_EQ(completions, 0);
  world.Frame(tweentest::kFrame);
  EXPECT_EQ(transform.LocalScale(), Vec3(0.f));
  EXPECT_EQ(completions, 1);
}

}  // namespace
