// Fixed joints: holding, breaking above the break force, pinning to the world, and taking hold late.
#include <gtest/gtest.h>

#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::FixedJoint;
using engine::RigidBody;
using engine::SceneObject;

// Hangs bodies on fixed joints, steps the scene and judges the joint by whether the body stayed or
// fell. A joint on an object without a body pins its connected body to the world, while one on an
// object with a body ties the two together. The table varies break force and push against one 10
// kg weight; the single tests cover relative pose, destruction and a body enabled late. Forces are
// added before the step that is to feel them.
struct BreakCase {
  const char* name;
  float breakForce;
  Vec3 push;  // added every step, on top of the body's weight of 98.1 N
  bool breaks;
};
// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// The load is weight and push combined: 98.1 N down with 100 N sideways is about 140 N, below 400,
// while 1000 N sideways is well above it.
const BreakCase kBreaks[] = {
    {"WeightBelowBreakForceHolds", 200.f, {0.f, 0.f, 0.f}, false},
    {"WeightAboveBreakForceBreaks", 50.f, {0.f, 0.f, 0.f}, true},
    {"SidewaysPushAboveBreakForceBreaks", 400.f, {1000.f, 0.f, 0.f}, true},
    {"SidewaysPushBelowBreakForceHolds", 400.f, {100.f, 0.f, 0.f}, false},
    {"InfiniteBreakForceHolds", std::numeric_limits<float>::infinity(), {0.f, 0.f, 5000.f}, false},
};

class JointBreaking : public testing::TestWithParam<BreakCase> {};

// A 10 kg weight pinned to a static wall (which has no body: the joint pins it to the world).
TEST_P(JointBreaking, BreaksExactlyAboveItsForce) {
  const BreakCase& c = GetParam();
  Scene s;
  SceneObject& wall = s.Object("Wall", Vec3(0.f));
  s.Box(wall);
  SceneObject& weight = s.Object("Weight", Vec3(0.f, -1.f, 0.f));
  RigidBody& body = s.Body(weight, false, 10.f);
  weight.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  FixedJoint& joint = wall.AddComponent<FixedJoint>();
  joint.SetConnectedBody(&body);
  joint.SetBreakForce(c.breakForce);
  joint.SetEnablePreprocessing(false);
  for (int i = 0; i < 25; ++i) {
    body.AddForce(c.push);
    s.Step();
  }
  EXPECT_EQ(joint.IsBroken(), c.breaks);
  const float drop = -1.f - weight.GetTransform().Position().y;
  if (c.breaks) {
    EXPECT_GT(drop, 0.2f);
  } else {
    // Measures the whole offset, so sideways drift under the push counts as well as sagging.
    EXPECT_LT(glm::distance(weight.GetTransform().Position(), Vec3(0.f, -1.f, 0.f)), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, JointBreaking, testing::ValuesIn(kBreaks),
                         [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(FixedJoints, HoldTwoBodiesInTheirRelativePose) {
  Scene s;
  SceneObject& a = s.Object("A", Vec3(0.f, 5.f, 0.f));
  RigidBody& bodyA = s.Body(a, false);
  s.Box(a);
  SceneObject& b = s.Object("B", Vec3(2.f, 5.f, 0.f));
  RigidBody& bodyB = s.Body(b, false);
  s.Box(b);
  a.AddComponent<FixedJoint>().SetConnectedBody(&bodyB);
  // Pushes A alone, a metre to one side of the pair's common centre, which is what makes them turn
  // about the vertical.
  bodyA.AddForce(Vec3(0.f, 0.f, 50.f));  // sets the pair turning as it falls
  s.Step(30);
  EXPECT_LT(a.GetTransform().Position().y, 4.f);
  // Without a real turn, the pose checks below would pass for two bodies merely falling side by
  // side.
  EXPECT_GT(std::abs(a.GetTransform().Euler().y), 5.f);
  const Vec3 bInA = a.GetTransform().InverseTransformPoint(b.GetTransform().Position());
  EXPECT_LT(glm::distance(bInA, Vec3(2.f, 0.f, 0.f)), 0.01f);
  EXPECT_LT(engine::AngleBetween(a.GetTransform().Rotation(), b.GetTransform().Rotation()), 0.5f);
}

TEST(FixedJoints, DestroyingTheJointReleasesTheBody) {
  Scene s;
  SceneObject& wall = s.Object("Wall", Vec3(0.f));
  SceneObject& weight = s.Object("Weight", Vec3(0.f, -1.f, 0.f));
  RigidBody& body = s.Body(weight, false);
  FixedJoint& joint = wall.AddComponent<FixedJoint>();
  joint.SetConnectedBody(&body);
  s.Step(10);
  EXPECT_NEAR(weight.GetTransform().Position().y, -1.f, 0.01f);
  s.world.Destroy(joint);
  s.Step(10);
  EXPECT_LT(weight.GetTransform().Position().y, -1.1f);
}

TEST(FixedJoints, WaitsForADisabledConnectedBodyAndStaysBrokenOnceBroken) {
  Scene s;
  SceneObject& wall = s.Object("Wall", Vec3(0.f));
  SceneObject& weight = s.Object("Weight", Vec3(0.f, -1.f, 0.f));
  RigidBody& body = s.Body(weight, false, 10.f);
  body.SetEnabled(false);
  FixedJoint& joint = wall.AddComponent<FixedJoint>();
  joint.SetConnectedBody(&body);
  joint.SetBreakForce(50.f);
  // The 98.1 N weight would break a 50 N joint, so staying whole shows that the joint carries no
  // load while the body is disabled.
  s.Step(3);
  EXPECT_FALSE(joint.IsBroken());
  body.SetEnabled(true);
  s.Step();
  EXPECT_TRUE(joint.IsBroken());
  joint.SetBreakForce(1e6f);
  // Neither a higher break force nor switching off and on mends a broken joint; the weight must go
  // on falling.
  joint.SetEnabled(false);
  joint.SetEnabled(true);
  s.Step(10);
  EXPECT_TRUE(joint.IsBroken());
  EXPECT_LT(weight.GetTransform().Position().y, -1.1f);
}

}  // namespace
}  // namespace physicstest
