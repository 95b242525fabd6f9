// An animator animates the figure registered under its kind: parameters by identifier and type, triggers that the
// state machine takes, playback speed, and evaluation only while enabled on an active object.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/engine/animation/TestFigures.h"

using namespace engine;
using namespace animtest;

namespace {

constexpr float kFrame = 1.f / 20.f;

class Animating : public ::testing::Test {
 protected:
  Animator& Make(std::string_view kind) {
    Animator& a = world.CreateObject("figure").AddComponent<Animator>();
    a.SetKind(kind);
    return a;
  }
  void Run(float seconds) {
    // Rounded and not cut off, because a float quotient may fall just short of a whole number:
    // 0.95 s must give 19 frames, not 18.
    for (int i = std::lround(seconds / kFrame); i > 0; --i) world.Frame(kFrame);
  }
  World world;
};

TEST_F(Animating, ParametersAreReachedByIdAndTypeAndUnknownOnesAreIgnored) {
  std::set<int> ids;
  // The casts give both figures their common base type, which the braced list needs to have a
  // single element type.
  for (const Figure* figure : {&static_cast<const Figure&>(kWalker), &static_cast<const Figure&>(kCart)})
    for (const ParameterDecl& p : figure->Parameters()) ids.insert(Animator::Id(p.name));
  EXPECT_EQ(ids.size(), 4u);  // every name has its own identifier

  Animator& a = Make("Walker");
  EXPECT_EQ(a.GetFigure(), &kWalker);
  a.SetNumber(Speed, 0.7f);
  a.SetFlag(Hold, true);
  // No figure has this name, so the write is dropped and reading it back below gives 0.
  a.SetNumber(Animator::Id("Sped"), 3.f);
  // A write through the wrong type must change nothing: Hold stays true and Speed stays 0.7.
  a.SetNumber(Hold, 0.f);    // a flag set as a number
  a.SetFlag(Speed, false);   // a number set as a flag
  EXPECT_FLOAT_EQ(a.Number(Speed), 0.7f);
  EXPECT_TRUE(a.Flag(Hold));
  EXPECT_EQ(a.Number(Animator::Id("Sped")), 0.f);
  EXPECT_TRUE(a.Knows(Go));

  Animator& cart = Make("Cart");
  cart.SetFlag(Hold, true);  // a walker's parameter
  EXPECT_FALSE(cart.Flag(Hold));
  EXPECT_FALSE(cart.Knows(Hold));
}

TEST_F(Animating, WithoutAFigureNothingIsKnownOrAnimated) {
  // An empty kind and one that no figure is registered under behave alike: writes are dropped,
  // reads give 0 and frames leave the pose at its start.
  for (std::string_view kind : {"", "Wagon"}) {
    SCOPED_TRACE(kind);
    Animator& a = Make(kind);
    EXPECT_EQ(a.GetFigure(), nullptr);
    a.SetNumber(Speed, 1.f);
    EXPECT_FALSE(a.Knows(Speed));
    EXPECT_EQ(a.Number(Speed), 0.f);
    Run(0.5f);
    EXPECT_EQ(a.CurrentPose().stateTime, 0.f);
  }
}

TEST_F(Animating, ATriggerIsClearedOnceTheFigureTakesItAndPlaybackSpeedScalesItsTime) {
  for (float playback : {1.f, 0.5f}) {
    SCOPED_TRACE(playback);
    Animator& a = Make("Walker");
    a.SetPlaybackSpeed(playback);
    a.Fire(Go);
    EXPECT_TRUE(a.Flag(Go));
    // A trigger stays set until a frame is evaluated, so it can be fired at any time between
    // frames.
    world.Frame(kFrame);
    EXPECT_FALSE(a.Flag(Go));  // taken by the transition
    // One frame has been played, and these 19 complete the second. The state's time is then 1 at
    // full speed and 0.5 at half speed.
    Run(1.f - kFrame);
    EXPECT_NEAR(a.CurrentPose().stateTime, playback, 1e-4f);
  }
}

TEST_F(Animating, ChangingTheKindStartsTheParametersAndThePoseAfresh) {
  Animator& a = Make("Walker");
  a.SetNumber(Speed, 1.f);
  Run(0.5f);
  a.SetKind("Cart");
  EXPECT_EQ(a.GetFigure(), &kCart);
  EXPECT_EQ(a.Number(Speed), 0.f);
  // Checked with no frame in between, so it is SetKind itself that resets the pose.
  EXPECT_EQ(a.CurrentPose().stateTime, 0.f);
}

// Two ways of being left out are covered: `a` is disabled itself, while `b` stays enabled on an
// inactive object.
TEST_F(Animating, OnlyEnabledAnimatorsOnActiveObjectsAreEvaluated) {
  Animator& a = Make("Walker");
  Animator& b = Make("Walker");
  a.SetEnabled(false);
  b.Owner().SetActive(false);
  Run(0.5f);
  EXPECT_EQ(a.CurrentPose().stateTime, 0.f);
  EXPECT_EQ(b.CurrentPose().stateTime, 0.f);
  a.SetEnabled(true);
  world.Destroy(b.Owner());
  Run(0.5f);
  // Only the half second since `a` was enabled counts; the time it missed is not made up.
  EXPECT_NEAR(a.CurrentPose().stateTime, 0.5f, 1e-4f);
  // Destroying the owner of `b` must also take it off the list, which leaves `a` alone.
  EXPECT_EQ(world.Get<Animators>().Enabled().size(), 1u);
}

TEST_F(Animating, NothingMovesWhileTimeStands) {
  Animator& a = Make("Walker");
  a.SetNumber(Speed, 1.f);
  // Frames still run but the game's time does not advance, so even a walker with its Speed set
  // keeps its cycle at 0.
  world.GetTime().timeScale = 0.f;
  Run(0.5f);
  EXPECT_EQ(a.CurrentPose().cycle, 0.f);
}

}  // namespace
