/*
 * Checks when coroutine routines run, wait and stop. Small components start routines that log
 * frame numbers or hold a guard object, and the tests drive a World frame by frame and compare
 * what was left behind. The cases cover eager start, waits in scaled time, and the ways a routine
 * ends early: its owner destroyed or deactivated, or a stop by id from within.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

class Steps : public Component {
 public:
  std::vector<std::int64_t> frames;  // frame of each step
  // Has no end of its own, so a log that stops growing shows that the routine was stopped from
  // outside.
  Routine EveryFrame() {
    for (;;) {
      frames.push_back(GetWorld().GetTime().frameCount);
      co_await NextFrame{};
    }
  }
  Routine After(float seconds) {
    frames.push_back(GetWorld().GetTime().frameCount);
    co_await WaitSeconds{seconds};
    frames.push_back(GetWorld().GetTime().frameCount);
  }
  // Logs plain markers instead of frame numbers. The stop call does not unwind the coroutine: the
  // step in progress runs on to its next co_await, so 2 is logged and 3 is not.
  Routine StopsItself() {
    frames.push_back(1);
    co_await NextFrame{};
    StopRoutine(self);
    frames.push_back(2);
    co_await NextFrame{};
    frames.push_back(3);
  }
  // Must be set before the second step of StopsItself reads it. The first step runs inside
  // StartRoutine, before the id is returned, which is why that step does not use it.
  RoutineId self;
};

TEST(Routine, StartsEagerlyAndResumesOncePerFrame) {
  World world;
  auto& s = world.CreateObject("o").AddComponent<Steps>();
  s.StartRoutine(s.EveryFrame());
  // The first step has already run here, before any frame, so it logs frame 0.
  EXPECT_EQ(s.frames, (std::vector<std::int64_t>{0}));
  world.Frame(kDt);
  world.Frame(kDt);
  EXPECT_EQ(s.frames, (std::vector<std::int64_t>{0, 1, 2}));
}

struct TimedCase {
  float timeScale;
  float seconds;
  int frames;
  std::size_t expectedSteps;  // 2 when the wait ended within `frames`
  std::int64_t endFrame;
};

class TimedWait : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedWait, UsesScaledTime) {
  const TimedCase c = GetParam();
  World world;
  world.GetTime().timeScale = c.timeScale;
  auto& s = world.CreateObject("o").AddComponent<Steps>();
  s.StartRoutine(s.After(c.seconds));
  for (int i = 0; i < c.frames; ++i) world.Frame(kDt);
  // Checked with ASSERT because the next check reads frames[1], which exists only if the wait
  // ended.
  ASSERT_EQ(s.frames.size(), c.expectedSteps);
  if (c.expectedSteps == 2) {
    EXPECT_EQ(s.frames[1], c.endFrame);
  }
}

// At 60 frames a second, one second ends on frame 60; at half speed each frame adds 1/120 s, so it
// takes until frame 120. With time scale 0 the wait does not end in 600 frames, and endFrame goes
// unused. A wait of 0 seconds still suspends once and ends on frame 1.
INSTANTIATE_TEST_SUITE_P(Routine, TimedWait,
                         ::testing::Values(TimedCase{1.f, 1.f, 120, 2, 60}, TimedCase{0.5f, 1.f, 150, 2, 120},
                                           TimedCase{0.f, 0.1f, 600, 1, 0}, TimedCase{1.f, 0.f, 1, 2, 1}));

TEST(Routine, StopsWithItsOwnerDestroyedOrDeactivated) {
  World world;
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b");
  auto& sa = a.AddComponent<Steps>();
  auto& sb = b.AddComponent<Steps>();
  sa.StartRoutine(sa.EveryFrame());
  sb.StartRoutine(sb.EveryFrame());
  world.Frame(kDt);
  world.Destroy(a);
  b.SetActive(false);
  // Taken after the deactivation, so a step made later by either frame would show as a difference.
  const auto bSteps = sb.frames.size();
  world.Frame(kDt);
  world.Frame(kDt);
  EXPECT_EQ(world.RunningRoutines(), 0u);
  EXPECT_EQ(sb.frames.size(), bSteps);
  b.SetActive(true);
  world.Frame(kDt);
  EXPECT_EQ(sb.frames.size(), bSteps);  // reactivation does not resume a stopped routine
}

// A routine whose waiting frame holds a guard that, when the frame ends, tells its owner.
class Guarded : public Component {
 public:
  // Lives in the coroutine frame, so destroying the suspended routine runs the destructor. That
  // writes to the owner, which therefore has to outlive the coroutine frame.
  struct Guard {
    Guarded& owner;
    ~Guard() { owner.ended = true; }
  };
  bool ended = false;
  Routine Wait() {
    Guard guard{*this};
    // Far longer than the two frames the test runs, so only a stop can end the routine.
    co_await WaitSeconds{10.f};
  }
};

TEST(Routine, AStoppedRoutineEndsBeforeItsOwnerIsFreed) {
  // Destroying the object and destroying just the component are both tried, each in a fresh world.
  for (bool wholeObject : {true, false}) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& g = o.AddComponent<Guarded>();
    g.StartRoutine(g.Wait());
    world.Frame(kDt);
    if (wholeObject) {
      world.Destroy(o);
    } else {
      world.Destroy(g);
    }
    world.Frame(kDt);  // the guard's destructor runs while its owner still exists
    EXPECT_EQ(world.RunningRoutines(), 0u);
  }
}

TEST(Routine, StopByIdFromInsideFinishesTheCurrentStepOnly) {
  World world;
  auto& s = world.CreateObject("o").AddComponent<Steps>();
  s.self = s.StartRoutine(s.StopsItself());
  for (int i = 0; i < 3; ++i) world.Frame(kDt);
  EXPECT_EQ(s.frames, (std::vector<std::int64_t>{1, 2}));
}

TEST(Routine, InactiveOwnerStartsNothing) {
  World world;
  SceneObject& o = world.CreateObject("o");
  auto& s = o.AddComponent<Steps>();
  o.SetActive(false);
  // The coroutine object is created by the call, but its body does not run, so the log stays empty
  // as well.
  EXPECT_FALSE(s.StartRoutine(s.EveryFrame()));
  EXPECT_TRUE(s.frames.empty());
}

}  // namespace
