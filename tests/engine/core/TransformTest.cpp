#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
  Vec3 euler;
  Vec3 forward;  // where +Z goes
  Vec3 up;       // where +Y goes
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, RotatesAxesAndRoundTrips) {
  const EulerCase c = GetParam();
  const Quat q = EulerToQuat(c.euler);
  ExpectNear(q * kForward, c.forward);
  ExpectNear(q * kUp, c.up);
  const Quat back = EulerToQuat(QuatToEuler(q));
  EXPECT_LT(AngleBetween(q, back), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Transform, EulerConvention,
    ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},     // yaw turns +Z towards +X
                      EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
                      EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // pitch down
                      EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},    // roll
                      EulerCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},   // Z, then X, then Y
                      EulerCase{{30, 45, 10}, {0.6124f, -0.5f, 0.6124f}, {0.2254f, 0.8529f, 0.4709f}}));

TEST(Transform, YawOfACombinedRotation) { EXPECT_NEAR(Yaw(EulerToQuat({20, 135, 5})), 135.f, 1e-3f); }

struct PoseCase {
  Vec3 parentPos, parentEuler, parentScale, childLocal;
  Vec3 expectedWorld;
};

class WorldFromLocal : public ::testing::TestWithParam<PoseCase> {};

TEST_P(WorldFromLocal, ComposesParentPose) {
  const PoseCase c = GetParam();
  World world;
  SceneObject& p = world.CreateObject("p");
  p.GetTransform().SetLocalPosition(c.parentPos);
  p.GetTransform().SetLocalEuler(c.parentEuler);
  p.GetTransform().SetLocalScale(c.parentScale);
  SceneObject& ch = world.CreateObject("c", &p);
  ch.GetTransform().SetLocalPosition(c.childLocal);
  ExpectNear(ch.GetTransform().Position(), c.expectedWorld);
  ExpectNear(Vec3(ch.GetTransform().LocalToWorld()[3]), c.expectedWorld);
  ExpectNear(p.GetTransform().InverseTransformPoint(c.expectedWorld), c.childLocal);
  ch.GetTransform().SetPosition(c.expectedWorld + Vec3(0, 1, 0));
  ExpectNear(ch.GetTransform().Position(), c.expectedWorld + Vec3(0, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Transform, WorldFromLocal,
                         ::testing::Values(PoseCase{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
                                           PoseCase{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
                                           PoseCase{{0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {2, 2, 2}},
                                           PoseCase{{5, 0, 0}, {0, 180, 0}, {2, 1, 1}, {1, 0, 1}, {3, 0, -1}}));

TEST(Transform, ReparentingKeepsTheWorldPose) {
  World world;
  SceneObject& a = world.CreateObject("a");
  a.GetTransform().SetLocalPosition({10, 0, 0});
  a.GetTransform().SetLocalEuler({0, 90, 0});
  SceneObject& b = world.CreateObject("b");
  b.GetTransform().SetLocalPosition({1, 2, 3});
  b.GetTransform().SetLocalEuler({0, 30, 0});
  b.SetParent(&a);
  ExpectNear(b.GetTransform().Position(), {1, 2, 3});
  EXPECT_NEAR(Yaw(b.GetTransform().Rotation()), 30.f, 1e-3f);
  EXPECT_NEAR(Yaw(b.GetTransform().LocalRotation()), -60.f, 1e-3f);
  b.SetParent(nullptr, false);
  ExpectNear(b.GetTransform().Position(), b.GetTransform().LocalPosition());
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  World world;
  Transform& t = world.CreateObject("o").GetTransform();
  t.SetPosition({1, 0, 1});
  t.LookAt({1, 0, 5});
  ExpectNear(t.Forward(), {0, 0, 1});
  t.LookAt({5, 0, 1});
  ExpectNear(t.Forward(), {1, 0, 0});
}

}  // namespace
