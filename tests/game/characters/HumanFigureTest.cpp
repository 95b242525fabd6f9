// The figure of a person: its parameters, a run blended by speed, a strike played to its end, a fall that outranks
// everything and a cheer it keeps coming back to; prisoners and guards share it.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "src/characters/HumanFigure.h"

namespace {

using engine::Animator;
using engine::Clip;

const int Speed = Animator::Id("Speed");
const int Attack = Animator::Id("Attack");
const int Catched = Animator::Id("Catched");
const int HappyStay = Animator::Id("HappyStay");
const int Drive = Animator::Id("Drive");

// At 20 frames a second the 0.8 s strike is 16 frames long, so the frame counts below stay small
// and exact.
constexpr float kFrame = 1.f / 20.f;

class HumanFigureTest : public ::testing::Test {
 protected:
  Animator& Make(std::string_view kind = "Prisoner") {
    Animator& a = world.CreateObject("figure").AddComponent<Animator>();
    a.SetKind(kind);
    return a;
  }
  // Rounds to whole frames, so 0.7 s gives 14 frames even when the float division lands just under
  // 14.
  void Run(float seconds) {
    for (int i = std::lround(seconds / kFrame); i > 0; --i) world.Frame(kFrame);
  }
  engine::World world;
};

TEST_F(HumanFigureTest, PrisonersAndGuardsArePeopleOfTheSameSixParameters) {
  Animator& prisoner = Make("Prisoner");
  Animator& guard = Make("Guard");
  ASSERT_NE(prisoner.GetFigure(), nullptr);
  ASSERT_NE(guard.GetFigure(), nullptr);
  // A set collapses repeated ids, so the size of 6 means six distinct parameters; the guard's are
  // then looked up in the prisoner's set.
  std::set<int> ids;
  for (const engine::ParameterDecl& p : prisoner.GetFigure()->Parameters()) ids.insert(Animator::Id(p.name));
  EXPECT_EQ(ids.size(), 6u);
  for (const engine::ParameterDecl& p : guard.GetFigure()->Parameters()) EXPECT_TRUE(ids.count(Animator::Id(p.name)));
  EXPECT_TRUE(prisoner.Knows(HappyStay));
  EXPECT_TRUE(prisoner.Knows(Drive));  // a rider sits down
  EXPECT_EQ(prisoner.GetFigure()->Rigging(), engine::Rig::Skeleton);
}

TEST_F(HumanFigureTest, SpeedBlendsIdleIntoARun) {
  Animator& a = Make("Guard");
  // Speeds outside 0 to 1 are clamped, so 5 gives a full run and -1 gives idle, while the clip
  // stays Locomotion throughout.
  const struct {
    float speed, run;
  } cases[] = {{0.f, 0.f}, {0.4f, 0.4f}, {1.f, 1.f}, {5.f, 1.f}, {-1.f, 0.f}};
  for (const auto& c : cases) {
    a.SetNumber(Speed, c.speed);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(a.CurrentPose().run, c.run) << c.speed;
    EXPECT_EQ(a.CurrentPose().clip, Clip::Locomotion);
  }
}

TEST_F(HumanFigureTest, AStrikePlaysForItsLengthOfAnimationTimeThenLocomotionResumes) {
  // Strike length counts in animation time, so at half playback 0.8 s takes 1.6 s of world time,
  // or 32 frames.
  for (float playback : {1.f, 0.5f}) {
    SCOPED_TRACE(playback);
    Animator& a = Make();
    a.SetPlaybackSpeed(playback);
    a.Fire(Attack);
    world.Frame(kFrame);
    EXPECT_EQ(a.CurrentPose().clip, Clip::Strike);
    EXPECT_FALSE(a.Flag(Attack));  // taken by the transition
    // Stops just short of the end: at normal speed 1 + 14 frames make 0.75 s of 0.8 s, a progress
    // of about 0.94. Three more frames then pass the end at either speed.
    Run(0.8f / playback - 2 * kFrame);
    EXPECT_EQ(a.CurrentPose().clip, Clip::Strike);
    EXPECT_GT(a.CurrentPose().progress, 0.8f);
    Run(3 * kFrame);
    EXPECT_EQ(a.CurrentPose().clip, Clip::Locomotion);
  }
}

TEST_F(HumanFigureTest, AGuardStandingStillHoldsHisLandedBlowUntilHeMoves) {
  Animator& guard = Make("Guard");
  guard.Fire(Attack);
  // Three seconds is far longer than a strike, so a guard who returned to locomotion by himself
  // would have done so by now.
  Run(3.f);
  EXPECT_EQ(guard.CurrentPose().clip, Clip::Strike);
  EXPECT_NEAR(guard.CurrentPose().progress, 0.58f, 1e-4f) << "the baton down in front";
  guard.SetNumber(Speed, 1.f);
  world.Frame(kFrame);
  EXPECT_EQ(guard.CurrentPose().clip, Clip::Locomotion);
}

TEST_F(HumanFigureTest, CaughtOutranksAStrikeAndCheeringLasts) {
  Animator& caught = Make();
  caught.Fire(Attack);
  world.Frame(kFrame);
  // Fired one frame into the strike, so the fall has to interrupt it rather than wait for its end.
  caught.Fire(Catched);
  Run(1.f);
  EXPECT_EQ(caught.CurrentPose().clip, Clip::Fall);
  EXPECT_FLOAT_EQ(caught.CurrentPose().progress, 1.f);

  Animator& cheering = Make();
  cheering.Fire(HappyStay);
  Run(0.5f);
  cheering.Fire(Attack);
  // One second outlasts the 0.8 s blow, leaving time to see which clip the figure returns to.
  Run(1.f);
  EXPECT_EQ(cheering.CurrentPose().clip, Clip::Cheer);  // back to cheering after the blow
  // Speed does not end the cheer; it only raises the run blend carried in the same pose.
  cheering.SetNumber(Speed, 1.f);
  world.Frame(kFrame);
  EXPECT_EQ(cheering.CurrentPose().clip, Clip::Cheer);
  EXPECT_FLOAT_EQ(cheering.CurrentPose().run, 1.f);
}

TEST_F(HumanFigureTest, ARiderSitsForGood) {
  Animator& rider = Make();
  rider.Fire(Drive);
  // This frame lets the figure sit down before the blow is fired, so the attack meets a seated
  // figure. The flag then stays set because no transition consumes it.
  world.Frame(kFrame);
  rider.Fire(Attack);
  Run(1.f);
  EXPECT_EQ(rider.CurrentPose().clip, Clip::Seated);
  EXPECT_TRUE(rider.Flag(Attack)) << "a seated figure takes no blow";
}

}  // namespace
