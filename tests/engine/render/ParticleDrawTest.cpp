// The renderer's particles: nothing at all while none is alive, one batch for all of them otherwise, and what is
// drawn is seen in the picture.
#include <gtest/gtest.h>

#include "engine/camera/MainCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/particles/Particles.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GlApis.h"

using namespace engine;

namespace {

class ParticleDraw : public testing::TestWithParam<GlApi> {
 protected:
  void SetUp() override {
    auto opened = rendertest::OpenDisplay("particles", 64, 64, GetParam());
    if (!opened) GTEST_SKIP() << opened.GetStatus().ToString();
    display = std::move(*opened);
    world.Get<Pointer>().SetScreenSize(display->PixelSize());
    ASSERT_TRUE(world.Get<Renderer>().Attach(*display));
    SceneObject& camera = world.CreateObject("camera");
    camera.GetTransform().SetPosition({0.f, 0.f, -5.f});
    camera.AddComponent<MainCamera>();
  }
  const RenderStats& Frame() {
    world.Frame(1.f / 60.f);
    return world.Get<Renderer>().LastStats();
  }

  std::unique_ptr<Display> display;
  World world;
};

TEST_P(ParticleDraw, NothingIsDrawnWhileNoneIsAliveAndAllAreDrawnTogetherOtherwise) {
  const RenderStats idle = Frame();
  EXPECT_EQ(idle.particles, 0);

  BurstSettings s{.count = 50, .speed = {0.f, 0.f}, .gravity = 0.f, .lifetime = {0.5f, 0.5f},
                  .sizeStart = {1.f, 1.f}, .sizeEnd = 1.f, .colorStart = {1.f, 0.f, 0.f, 1.f},
                  .colorEnd = {1.f, 0.f, 0.f, 1.f}, .shape = ParticleShape::Square};
  world.Get<Particles>().Burst(s, Vec3(0.f));
  const RenderStats busy = Frame();
  EXPECT_EQ(busy.particles, 50);
  EXPECT_EQ(busy.opaque + busy.transparent, idle.opaque + idle.transparent) << "no mesh draws are added";
  const Picture::Pixel centre = display->ReadBackBuffer().At(32, 32);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 60);

  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(Frame().particles, 0) << "once they have died";
}

INSTANTIATE_TEST_SUITE_P(EachGlApi, ParticleDraw, testing::ValuesIn(rendertest::kGlApis), rendertest::GlApiName);

}  // namespace
