// The particle pool: bursts and streams are born into it, age out of it and leave it for the next, and an empty
// pool costs a frame nothing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/Particles.h"

using namespace engine;

namespace {

// Plays bursts and streams into a fresh world at a sixtieth of a second per frame, then reads the
// outcome from the pool's live particles and counters. A test makes its burst or stream, runs some
// frames and counts. Checks of who is still alive fall at least a frame clear of the moment of
// death, so rounding in the summed time cannot tip them.
constexpr float kFrame = 1.f / 60.f;

class ParticlePool : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  static BurstSettings Lasting(float seconds, int count = 10) {
    BurstSettings s;
    s.count = count;
    s.lifetime = {seconds, seconds};
    return s;
  }

  World world;
  // Bound from world, so it must stay declared after it: members are initialised in order of
  // declaration.
  Particles& particles = world.Get<Particles>();
};

TEST_F(ParticlePool, ABurstLivesItsLifetimeThenLeavesThePoolEmptyAndIdle) {
  particles.Burst(Lasting(0.5f), Vec3(0.f));
  EXPECT_EQ(particles.Alive().size(), 10u);
  EXPECT_FALSE(particles.Idle());
  // 29 frames make 0.483 s, short of the 0.5 s lifetime, and two more make 0.517 s. No check is
  // made at frame 30, which lands on the limit itself.
  Run(29);
  EXPECT_EQ(particles.Alive().size(), 10u);
  Run(2);
  EXPECT_TRUE(particles.Alive().empty());
  EXPECT_TRUE(particles.Idle());
}

TEST_F(ParticlePool, AnIdlePoolIsNotSteppedAtAll) {
  Run(5);
  EXPECT_EQ(particles.Stats().steps, 0);
  particles.Burst(Lasting(0.1f), Vec3(0.f));
  Run(30);
  // A life of 0.1 s is six frames; the other 24, like the five before the burst, must leave the
  // counter alone.
  EXPECT_EQ(particles.Stats().steps, 6) << "stepped only while something was alive";
}

TEST_F(ParticlePool, AFullPoolDropsTheRestAndIsReusedInPlaceOnceItEmpties) {
  // Taken before the first burst, so the last check also shows that filling the pool to capacity
  // did not move its storage.
  const Particle* storage = particles.Alive().data();
  particles.Burst(Lasting(0.2f, static_cast<int>(Particles::kCapacity) + 5), Vec3(0.f));
  EXPECT_EQ(particles.Alive().size(), Particles::kCapacity);
  EXPECT_EQ(particles.Stats().dropped, 5);
  Run(15);
  ASSERT_TRUE(particles.Alive().empty());
  particles.Burst(Lasting(0.2f), Vec3(1.f));
  EXPECT_EQ(particles.Alive().size(), 10u);
  EXPECT_EQ(particles.Alive().data(), storage);
}

TEST_F(ParticlePool, ParticlesFallUnderGravityAndFadeAndShrinkOverTheirLife) {
  BurstSettings s = Lasting(1.f, 1);
  s.speed = {0.f, 0.f};
  s.gravity = 10.f;
  s.sizeStart = {0.4f, 0.4f};
  s.sizeEnd = 0.5f;
  s.colorStart = Vec4(1.f, 0.f, 0.f, 1.f);
  s.colorEnd = Vec4(0.f, 0.f, 1.f, 0.f);
  particles.Burst(s, Vec3(0.f, 5.f, 0.f));
  Run(30);
  const Particle& p = particles.Alive()[0];
  EXPECT_NEAR(p.position.y, 5.f - 0.5f * 10.f * 0.25f, 0.1f);
  // sizeEnd acts as a share of the starting size: half way through life the factor is 0.75, giving
  // 0.4 * 0.75 = 0.3. An absolute end size would give 0.45.
  EXPECT_NEAR(p.Size(), 0.3f, 1e-3f);
  EXPECT_NEAR(p.Color().a, 0.5f, 1e-3f);
  EXPECT_NEAR(p.Color().b, 0.5f, 1e-3f);
}

struct SpreadCase {
  float spread;
  float minCosine;  // every direction stays at least this close to the centre
  bool someBehind;  // some leave away from the centre
};

class ParticleSpread : public ParticlePool, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(ParticleSpread, DirectionsStayWithinTheSpreadAboutTheCentre) {
  BurstSettings s = Lasting(1.f, 400);
  s.direction = Vec3(1.f, 0.f, 0.f);
  s.spread = GetParam().spread;
  s.speed = {2.f, 2.f};
  particles.Burst(s, Vec3(0.f));
  bool behind = false;
  for (const Particle& p : particles.Alive()) {
    const float cosine = glm::dot(glm::normalize(p.velocity), Vec3(1.f, 0.f, 0.f));
    EXPECT_GE(cosine, GetParam().minCosine - 1e-4f);
    behind = behind || cosine < 0.f;
  }
  EXPECT_EQ(behind, GetParam().someBehind);
}

// The bound takes the spread as degrees from the centre to the edge: 60 allows cosines down to
// 0.5. At 180 the bound of -1 excludes nothing, so that case rests on some of the 400 directions
// pointing backwards.
INSTANTIATE_TEST_SUITE_P(Spreads, ParticleSpread,
                         ::testing::Values(SpreadCase{0.f, 1.f, false}, SpreadCase{60.f, 0.5f, false},
                                           SpreadCase{180.f, -1.f, true}));

TEST_F(ParticlePool, AStreamFollowsItsObjectAtItsRateAndEndsWithIt) {
  SceneObject& vehicle = world.CreateObject("vehicle");
  BurstSettings each = Lasting(10.f);
  each.speed = {0.f, 0.f};
  each.gravity = 0.f;
  ASSERT_TRUE(particles.Stream(each, {.perSecond = 30.f, .seconds = 5.f, .offset = Vec3(0.f, 1.f, 0.f)}, vehicle));
  Run(60);
  EXPECT_NEAR(static_cast<int>(particles.Alive().size()), 30, 1);
  vehicle.GetTransform().SetPosition({4.f, 0.f, 0.f});
  Run(3);
  bool sawMoved = false;
  for (const Particle& p : particles.Alive())
    sawMoved = sawMoved || glm::distance(p.position, Vec3(4.f, 1.f, 0.f)) < 1e-4f;
  EXPECT_TRUE(sawMoved) << "new particles start at the object's new position plus the offset";

  world.Destroy(vehicle);
  // Lets the destruction take effect before counting. The stream still had over 3 s to run, so had
  // it lived on, the next 30 frames would add about 15 particles.
  Run(1);
  const std::size_t alive = particles.Alive().size();
  Run(30);
  EXPECT_EQ(particles.Alive().size(), alive) << "the stream ended with its object";
}

TEST_F(ParticlePool, AStreamEndsAfterItsTimeAndSlotsRunOut) {
  BurstSettings each = Lasting(0.1f);
  for (std::size_t i = 0; i < Particles::kStreams; ++i)
    EXPECT_TRUE(particles.Stream(each, {.seconds = 0.5f}, Vec3(0.f)));
  EXPECT_FALSE(particles.Stream(each, {}, Vec3(0.f)));
  // 0.75 s covers the 0.5 s of streaming plus the 0.1 s life of the last particle born.
  Run(45);
  EXPECT_TRUE(particles.Idle());
  EXPECT_TRUE(particles.Stream(each, {}, Vec3(0.f)));
}

TEST_F(ParticlePool, RealTimeParticlesAgeWhileTheGameIsFrozen) {
  BurstSettings real = Lasting(0.2f, 3);
  real.unscaled = true;
  particles.Burst(real, Vec3(0.f));
  particles.Burst(Lasting(0.2f, 4), Vec3(0.f));
  world.GetTime().timeScale = 0.f;
  // 20 frames are 0.33 s of real time but no game time. The unequal counts, three and four, tell
  // which group survived.
  Run(20);
  EXPECT_EQ(particles.Alive().size(), 4u);
}

TEST(ParticleDraws, TwoWorldsMakeTheSameBurstsAlike) {
  World a, b;
  BurstSettings s;
  s.hueSpread = 1.f;
  s.area = Vec3(1.f);
  a.Get<Particles>().Burst(s, Vec3(0.f));
  b.Get<Particles>().Burst(s, Vec3(0.f));
  ASSERT_EQ(a.Get<Particles>().Alive().size(), b.Get<Particles>().Alive().size());
  for (std::size_t i = 0; i < a.Get<Particles>().Alive().size(); ++i) {
    const Particle& p = a.Get<Particles>().Alive()[i];
    const Particle& q = b.Get<Particles>().Alive()[i];
    EXPECT_EQ(p.position, q.position);
    EXPECT_EQ(p.velocity, q.velocity);
    EXPECT_EQ(p.colorStart, q.colorStart);
  }
}

}  // namespace
