// A frame of play in steady state takes nothing from the heap: the lead walking, his followers re-planning and
// stopping, the guard's cone rebuilding and his turns tweening, effects in flight, and interface elements that come
// and go.
#include "engine/camera/Cameras.h"
#include "engine/particles/Particles.h"
#include "tests/support/HeapWatch.h"
#include "tests/game/frame/YardFixture.h"

namespace frametest {
namespace {

using testsupport::AllocationsDuring;
using testsupport::HeapInUse;

class SteadyFrame : public YardFixture {};

TEST_F(SteadyFrame, TenSecondsOfPlayWithAWalkingGroupAllocateNothing) {
  StartYard();
  WalkCircle(700);  // two laps, so that every buffer (the physics pairs among them) has reached its size
  ASSERT_EQ(FreePrisoners(), 5);
  const engine::Vec3 before = Client::Scripts::Level::Player()->GetTransform().Position();

  EXPECT_EQ(AllocationsDuring([&] { WalkCircle(600); }), 0);
  EXPECT_EQ(FreePrisoners(), 5) << "the group is still together and nobody was caught";
  EXPECT_GT(glm::distance(Client::Scripts::Level::Player()->GetTransform().Position(), before), 1.f);
}

TEST_F(SteadyFrame, BurstsStreamsAndShakesDuringPlayAllocateNothing) {
  StartYard();
  WalkCircle(700);
  auto& particles = world.Get<engine::Particles>();
  engine::SceneObject& lead = Client::Scripts::Level::Player()->Owner();
  const engine::BurstSettings burst{.count = 40, .lifetime = {0.5f, 1.f}};
  const auto effects = [&] {
    for (int i = 0; i < 20; ++i) {
      particles.Burst(burst, lead.GetTransform().Position());
      if (i % 5 == 0) particles.Stream(burst, {.perSecond = 60.f, .seconds = 1.f}, lead);
      world.Get<engine::Cameras>().Shake(0.3f, 0.4f);
      WalkCircle(30);
    }
  };
  effects();

  EXPECT_EQ(AllocationsDuring(effects), 0);
  EXPECT_GT(particles.Stats().steps, 1000);
}

TEST_F(SteadyFrame, InterfaceElementsHiddenAndShownAgainAllocateNothing) {
  StartYard();
  WalkCircle(700);
  engine::SceneObject* badge = world.Find("Canvas")->FindChild("GameOverlay/LevelBadge");
  ASSERT_NE(badge, nullptr);
  const auto blink = [&] {
    for (int i = 0; i < 60; ++i) {
      badge->SetActive(i % 2 == 1);  // as the edge markers come and go
      WalkCircle(1);
    }
  };
  blink();

  EXPECT_EQ(AllocationsDuring(blink), 0);
}

}  // namespace
}  // namespace frametest
