// A world built through the runtime's one ordered creation of services.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animators.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Cameras.h"
#include "engine/content/Content.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

TEST(Services, TheRuntimeExistsBeforeAnyContentAndKeepsWhatTheWorldAlreadyHad) {
  engine::World world;
  engine::Tweens& early = world.Get<engine::Tweens>();
  engine::CreateServices(world);
  EXPECT_EQ(&world.Get<engine::Tweens>(), &early);
  EXPECT_TRUE(world.Find<engine::Content>() && world.Find<engine::DataFolder>() && world.Find<engine::Audio>());
  EXPECT_TRUE(world.Find<engine::Pointer>() && world.Find<engine::UI>() && world.Find<engine::Physics>());
  EXPECT_TRUE(world.Find<engine::Navigation>() && world.Find<engine::Animators>() && world.Find<engine::Cameras>());
  EXPECT_TRUE(world.Find<engine::Renderer>());
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);  // without a display the renderer draws nothing
  EXPECT_EQ(world.GetTime().frameCount, 3);
}

// Tweens created before physics (as content that animates first would make them) still see the pose that
// interpolation shows in the same frame.
TEST(Services, TweensSeeThisFramesInterpolatedPoses) {
  engine::World world;
  world.Get<engine::Tweens>();
  engine::CreateServices(world);
  world.GetTime().fixedDeltaTime = 1.f / 25.f;  // steps fall between frames: interpolation has work to do
  engine::SceneObject& ball = world.CreateObject("Ball");
  std::vector<float> seen;
  world.Get<engine::Tweens>().Float(0.f, 1.f, 10.f, [&](float) {
    seen.push_back(ball.GetTransform().Position().y);
  });
  ball.GetTransform().SetPosition({0.f, 10.f, 0.f});
  ball.AddComponent<engine::SphereCollider>();
  ball.AddComponent<engine::RigidBody>().SetInterpolation(engine::RigidBody::Interpolation::Interpolate);
  std::vector<float> shown;
  for (int i = 0; i < 20; ++i) {
    world.Frame(kFrame);
    shown.push_back(ball.GetTransform().Position().y);
  }
  ASSERT_EQ(seen.size(), shown.size());
  EXPECT_EQ(seen, shown);
  EXPECT_LT(shown.back(), 10.f) << "the ball falls";
}

}  // namespace
