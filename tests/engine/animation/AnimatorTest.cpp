/*
 * Drives animators through their parameters and checks the pose that each world frame leaves
 * behind. A test makes a figure of some kind, sets numbers, flags or triggers by identifier, steps
 * the world and reads CurrentPose. Parameters take effect only when a frame evaluates the
 * animator, so a frame must run between a change and its check. The frame in which a state begins
 * leaves its time at zero, and the expected times below count on that.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

const int Speed = Animator::Id("Speed");
const int Attack = Animator::Id("Attack");
const int Catched = Animator::Id("Catched");
const int Happy = Animator::Id("Happy");
const int HappyStay = Animator::Id("HappyStay");
const int Drive = Animator::Id("Drive");

constexpr float kFrame = 1.f / 20.f;

class Animating : public ::testing::Test {
 protected:
  Animator& Make(FigureKind kind) {
    Animator& a = world.CreateObject("figure").AddComponent<Animator>();
    a.SetKind(kind);
    return a;
  }
  // Rounding gives a whole number of frames even when the division falls just short: 0.5 seconds
  // is 10 frames, not 9.
  void Run(float seconds) {
    for (int i = std::lround(seconds / kFrame); i > 0; --i) world.Frame(kFrame);
  }
  World world;
};

TEST_F(Animating, ParametersAreReachedByIdAndUnknownOnesAreIgnored) {
  // The set merges names that both kinds share, such as Drive, so six is the number of distinct
  // names, and two names with one identifier would make it smaller.
  std::set<int> ids;
  for (FigureKind kind : {FigureKind::Prisoner, FigureKind::Vehicle})
    for (const ParameterSpec& p : ParametersOf(kind)) ids.insert(Animator::Id(p.name));
  EXPECT_EQ(ids.size(), 6u);  // every name has its own identifier

  Animator& a = Make(FigureKind::Prisoner);
  a.SetNumber(Speed, 0.7f);
  a.SetFlag(Catched, true);
  a.SetNumber(Animator::Id("Sped"), 3.f);
  a.SetNumber(Catched, 0.f);  // a flag set as a number
  a.SetFlag(Speed, false);    // a number set as a flag
  EXPECT_FLOAT_EQ(a.Number(Speed), 0.7f);
  EXPECT_TRUE(a.Flag(Catched));
  EXPECT_EQ(a.Number(Animator::Id("Sped")), 0.f);
  EXPECT_TRUE(a.Knows(HappyStay));
  EXPECT_TRUE(a.Knows(Drive));  // a rider sits down

  Animator& truck = Make(FigureKind::Vehicle);
  truck.SetFlag(Catched, true);  // a human's parameter
  EXPECT_FALSE(truck.Flag(Catched));
  EXPECT_FALSE(truck.Knows(Catched));
}

TEST_F(Animating, SpeedBlendsIdleIntoARun) {
  Animator& a = Make(FigureKind::Guard);
  // The run weight is Speed clamped to the range 0 to 1, so 5 gives 1 and -1 gives 0.
  const struct {
    float speed, run;
  } cases[] = {{0.f, 0.f}, {0.4f, 0.4f}, {1.f, 1.f}, {5.f, 1.f}, {-1.f, 0.f}};
  for (const auto& c : cases) {
    a.SetNumber(Speed, c.speed);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(a.CurrentPose().run, c.run) << c.speed;
    EXPECT_EQ(a.CurrentPose().state, PoseState::Locomotion);
  }
}

TEST_F(Animating, AStrikePlaysForItsLengthOfAnimationTimeThenLocomotionResumes) {
  for (float playback : {1.f, 0.5f}) {
    SCOPED_TRACE(playback);
    Animator& a = Make(FigureKind::Prisoner);
    a.SetPlaybackSpeed(playback);
    a.Fire(Attack);
    world.Frame(kFrame);
    EXPECT_EQ(a.CurrentPose().state, PoseState::Strike);
    EXPECT_FALSE(a.Flag(Attack));  // taken by the transition
    // Stops just short of the strike's 0.8 seconds. At full speed this is 14 frames after the
    // starting one, 0.7 seconds or 0.875 of the strike. At half speed it is 30 frames of 0.025, or
    // 0.75 seconds. Three more frames pass the end in both cases.
    Run(0.8f / playback - 2 * kFrame);
    EXPECT_EQ(a.CurrentPose().state, PoseState::Strike);
    EXPECT_GT(a.CurrentPose().progress, 0.8f);
    Run(3 * kFrame);
    EXPECT_EQ(a.CurrentPose().state, PoseState::Locomotion);
  }
}

TEST_F(Animating, CaughtOutranksAStrikeAndCheeringLasts) {
  Animator& caught = Make(FigureKind::Prisoner);
  caught.Fire(Attack);
  world.Frame(kFrame);
  caught.Fire(Catched);
  Run(1.f);
  EXPECT_EQ(caught.CurrentPose().state, PoseState::Caught);
  // Progress stays at exactly 1 once the motion is complete, while the state itself goes on.
  EXPECT_FLOAT_EQ(caught.CurrentPose().progress, 1.f);

  Animator& cheering = Make(FigureKind::Prisoner);
  cheering.Fire(HappyStay);
  Run(0.5f);
  cheering.Fire(Attack);
  // One second outlasts the 0.8 second strike, so the state seen here is the one returned to.
  Run(1.f);
  EXPECT_EQ(cheering.CurrentPose().state, PoseState::Cheer);  // back to cheering after the blow
  cheering.SetNumber(Speed, 1.f);
  world.Frame(kFrame);
  EXPECT_EQ(cheering.CurrentPose().state, PoseState::Cheer);
  EXPECT_FLOAT_EQ(cheering.CurrentPose().run, 1.f);
}

TEST_F(Animating, AVehicleDrivesOnItsTriggerAndKnowsNoHumanParameters) {
  Animator& truck = Make(FigureKind::Vehicle);
  truck.Fire(Attack);
  truck.Fire(Happy);
  Run(0.5f);
  EXPECT_EQ(truck.CurrentPose().state, PoseState::Locomotion);
  truck.Fire(Drive);
  Run(0.5f);
  EXPECT_EQ(truck.CurrentPose().state, PoseState::Drive);
  // Ten frames ran, the first of which began the state, leaving nine of 0.05 seconds.
  EXPECT_NEAR(truck.CurrentPose().stateTime, 0.45f, 1e-4f);
}

TEST_F(Animating, OnlyEnabledAnimatorsOnActiveObjectsAreEvaluated) {
  Animator& a = Make(FigureKind::Prisoner);
  Animator& b = Make(FigureKind::Prisoner);
  a.SetEnabled(false);
  b.Owner().SetActive(false);
  Run(0.5f);
  EXPECT_EQ(a.CurrentPose().stateTime, 0.f);
  EXPECT_EQ(b.CurrentPose().stateTime, 0.f);
  a.SetEnabled(true);
  // The object goes at the end of the next frame, so the run that follows also removes its
  // animator from the enabled list.
  world.Destroy(b.Owner());
  Run(0.5f);
  // The full 0.5 seconds count here, because the figure is already in its state and no frame is
  // spent entering one.
  EXPECT_NEAR(a.CurrentPose().stateTime, 0.5f, 1e-4f);
  EXPECT_EQ(world.Get<Animators>().Enabled().size(), 1u);
}

TEST_F(Animating, NothingMovesWhileTimeStands) {
  Animator& a = Make(FigureKind::Prisoner);
  a.SetNumber(Speed, 1.f);
  // Frames still run at time scale zero, but they carry no game time, so the run cycle stays at 0
  // even with Speed at 1.
  world.GetTime().timeScale = 0.f;
  Run(0.5f);
  EXPECT_EQ(a.CurrentPose().cycle, 0.f);
}

}  // namespace
