// The renderer's particles: nothing at all while none is alive, one batch for all of them otherwise, and what is
// drawn is seen in the picture.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/particles/Particles.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/SceneDraw.h"

using namespace engine;

namespace {

class ParticleDraw : public rendertest::SceneDraw {
 protected:
  // The reference is to the renderer's own record, which the next frame changes; copy it to
  // compare two frames, as idle and busy do below.
  const RenderStats& Frame() {
    world.Frame(1.f / 60.f);
    return world.Get<Renderer>().LastStats();
  }
};

TEST_P(ParticleDraw, NothingIsDrawnWhileNoneIsAliveAndAllAreDrawnTogetherOtherwise) {
  const RenderStats idle = Frame();
  EXPECT_EQ(idle.particles, 0);

  // Without speed or gravity all 50 squares stay at the origin, which the camera faces, so they
  // cover the centre pixel (32, 32) of the 64 x 64 window. Constant size and colour make the
  // picture independent of their age.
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

  // 40 frames of 1/60 s are about 0.67 s, past the lifetime of 0.5 s.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(Frame().particles, 0) << "once they have died";
}

INSTANTIATE_TEST_SUITE_P(EachGlApi, ParticleDraw, testing::ValuesIn(rendertest::kGlApis), rendertest::GlApiName);

}  // namespace
