// The plain overlap tests of round shapes and boxes agree with GJK on the shapes' cores and margins, wherever a
// few millimetres either way do not change GJK's own answer.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <functional>
#include <memory>

#include "engine/physics/detail/Overlap.h"

namespace {

using engine::physics_detail::AnalyticOverlap;

// Compares the analytic overlap test with Bullet's GJK over a sweep of poses, and expects no
// answer for a pair of boxes. This helper gives the reference answer: the solver measures between
// the shapes' cores without their margins, so shapes overlap when the cores penetrate or when
// their gap is smaller than both margins together. The sweep skips poses too near touching, where
// the two methods may rightly differ, and counts the rest to show that both outcomes occurred.
bool Gjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  btGjkEpaSolver2::Distance(&a, ta, &b, tb, btVector3(1.f, 0.f, 0.f), r);
  return r.status == btGjkEpaSolver2::sResults::Penetrating ||
         (r.status == btGjkEpaSolver2::sResults::Separated && r.distance < a.getMargin() + b.getMargin());
}

struct OverlapCase {
  const char* name;
  // Factories, since GoogleTest copies the parameter values and a unique_ptr cannot be copied.
  std::function<std::unique_ptr<btConvexShape>()> a, b;
  friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

std::unique_ptr<btConvexShape> Sphere() { return std::make_unique<btSphereShape>(0.5f); }
// Bullet's capsule height runs between the cap centres, so this one is 0.8 + 2 * 0.6 = 2 m long.
std::unique_ptr<btConvexShape> Capsule() { return std::make_unique<btCapsuleShape>(0.6f, 0.8f); }
// Half extents: the box is a slab of 2 by 0.1 by 4 m.
std::unique_ptr<btConvexShape> Box() { return std::make_unique<btBoxShape>(btVector3(1.f, 0.05f, 2.f)); }

class Overlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, AgreesWithGjkAwayFromTheSurface) {
  const auto a = GetParam().a(), b = GetParam().b();
  constexpr float kNudge = 0.002f;
  int compared = 0, overlapping = 0;
  for (int yaw = 0; yaw < 6; ++yaw)
    for (int tilt = 0; tilt < 5; ++tilt)
      for (int step = 0; step <= 250; ++step) {
        const btTransform ta(btQuaternion(btVector3(1.f, 0.f, 0.3f).normalized(), 0.4f * tilt), btVector3(0, 0, 0));
        const btQuaternion turn(btVector3(0.f, 1.f, 0.f), 0.7f * yaw);
        const btVector3 dir = btVector3(1.f, 0.4f * (tilt - 2), 0.5f).normalized();
        const auto at = [&](float d) { return btTransform(turn, dir * d); };
        const float d = 0.01f * step;
        const bool gjk = Gjk(*a, ta, *b, at(d));
        // Skips a pose if 2 mm nearer or further changes GJK's answer. Two spheres of radius 0.5
        // touch at 1 m: distance 1.00 is skipped, while 0.99 and 1.01 are compared.
        if (gjk != Gjk(*a, ta, *b, at(d - kNudge)) || gjk != Gjk(*a, ta, *b, at(d + kNudge))) continue;
        const std::optional<bool> plain = AnalyticOverlap(*a, ta, *b, at(d));
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, gjk) << "yaw " << yaw << ", tilt " << tilt << ", distance " << d;
        EXPECT_EQ(AnalyticOverlap(*b, at(d), *a, ta), plain) << "either order";
        ++compared;
        overlapping += gjk;
      }
  // Also fails if no pose was compared at all, as 0 is not greater than 0.
  EXPECT_GT(overlapping, compared / 10) << "the poses cover overlaps";
  EXPECT_LT(overlapping, compared * 9 / 10) << "and separations";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Overlap,
                         testing::Values(OverlapCase{"SphereSphere", Sphere, Sphere},
                                         OverlapCase{"SphereCapsule", Sphere, Capsule},
                                         OverlapCase{"CapsuleCapsule", Capsule, Capsule},
                                         OverlapCase{"CapsuleBox", Capsule, Box},
                                         OverlapCase{"SphereBox", Sphere, Box}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Overlap, TwoBoxesAreLeftToGjk) {
  const auto a = Box(), b = Box();
  // The boxes coincide, so an empty result means undecided, not apart; a caller must tell the two
  // cases apart.
  EXPECT_FALSE(AnalyticOverlap(*a, btTransform::getIdentity(), *b, btTransform::getIdentity()).has_value());
}

}  // namespace
