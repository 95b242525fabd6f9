// The figure of a vehicle: moved as a body, it idles until it drives, and knows none of a person's parameters.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "src/objects/VehicleFigure.h"

namespace {

using engine::Animator;
using engine::Clip;

constexpr float kFrame = 1.f / 20.f;

TEST(VehicleFigureTest, DrivesOnItsTriggerAndKnowsNoHumanParameters) {
  engine::World world;
  Animator& truck = world.CreateObject("truck").AddComponent<Animator>();
  truck.SetKind("Vehicle");
  ASSERT_NE(truck.GetFigure(), nullptr);
  EXPECT_EQ(truck.GetFigure()->Rigging(), engine::Rig::Body);
  const int Drive = Animator::Id("Drive");
  for (const char* human : {"Attack", "Happy", "Catched"}) EXPECT_FALSE(truck.Knows(Animator::Id(human))) << human;
  truck.Fire(Animator::Id("Attack"));
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_EQ(truck.CurrentPose().clip, Clip::Locomotion);
  truck.Fire(Drive);
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_EQ(truck.CurrentPose().clip, Clip::Travel);
  EXPECT_NEAR(truck.CurrentPose().stateTime, 0.45f, 1e-4f);  // nine frames after the one it set off in
  EXPECT_FALSE(truck.Flag(Drive));
}

}  // namespace
