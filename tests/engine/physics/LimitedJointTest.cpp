// Limited joints: the body swings about the pivot, no further than the swing limit (a hard blow carries it a few
// degrees past, as the limit is soft), and the pivot holds.
#include <gtest/gtest.h>

#include "engine/physics/LimitedJoint.h"
#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::LimitedJoint;
using engine::RigidBody;
using engine::SceneObject;

struct SwingCase {
  const char* name;
  float swingLimit;  // degrees
  float push;        // newtons sideways for the first ten steps
  float minAngle, maxAngle;
};
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

const SwingCase kSwings[] = {
    {"HardPushStopsAtANarrowLimit", 30.f, 40.f, 25.f, 38.f},
    {"HardPushStopsAtAWideLimit", 70.f, 40.f, 62.f, 78.f},
    {"GentlePushSwingsFreelyWithinTheLimit", 90.f, 3.f, 8.f, 30.f},
    {"ClosedLimitHoldsItStill", 0.f, 40.f, 0.f, 5.f},
};

class LimitedJointSwing : public testing::TestWithParam<SwingCase> {};

// A 1 kg limb whose centre hangs half a metre below a pivot that is pinned to the world.
TEST_P(LimitedJointSwing, SwingsNoFurtherThanItsLimit) {
  const SwingCase& c = GetParam();
  Scene s;
  SceneObject& limb = s.Object("Limb", Vec3(0.f, 4.5f, 0.f));
  RigidBody& body = s.Body(limb, false, 1.f);
  limb.AddComponent<engine::CapsuleCollider>().SetRadius(0.1f);
  limb.GetComponent<engine::CapsuleCollider>()->SetHeight(1.f);
  SceneObject& pivot = s.Object("Pivot", Vec3(0.f, 5.f, 0.f), &limb);
  LimitedJoint& joint = pivot.AddComponent<LimitedJoint>();
  joint.SetSwingLimit(c.swingLimit);
  float widest = 0.f;
  for (int i = 0; i < 120; ++i) {
    if (i < 10) body.AddForce(Vec3(c.push, 0.f, 0.f));
    s.Step();
    const Vec3 down = limb.GetTransform().Position() - pivot.GetTransform().Position();
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(-glm::normalize(down).y, -1.f, 1.f))));
    EXPECT_LT(glm::distance(pivot.GetTransform().Position(), Vec3(0.f, 5.f, 0.f)), 0.05f) << "the pivot holds";
  }
  EXPECT_GE(widest, c.minAngle);
  EXPECT_LE(widest, c.maxAngle);
}

INSTANTIATE_TEST_SUITE_P(Table, LimitedJointSwing, testing::ValuesIn(kSwings),
                         [](const testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

// Two bodies joined: the lower one stays hung from the upper at the pivot as the pair falls and tumbles.
TEST(LimitedJoints, JoinTwoBodiesAtThePivot) {
  Scene s;
  SceneObject& upper = s.Object("Upper", Vec3(0.f, 5.f, 0.f));
  RigidBody& top = s.Body(upper, false, 2.f);
  s.Box(upper, false, Vec3(0.4f));
  SceneObject& lower = s.Object("Lower", Vec3(0.f, 4.5f, 0.f));
  s.Body(lower, false, 1.f);
  s.Box(lower, false, Vec3(0.2f, 0.6f, 0.2f));
  SceneObject& hip = s.Object("Hip", Vec3(0.f, 4.8f, 0.f), &lower);
  LimitedJoint& joint = hip.AddComponent<LimitedJoint>();
  joint.SetConnectedBody(&top);
  joint.SetSwingLimit(40.f);
  top.AddForce(Vec3(300.f, 0.f, 0.f));
  s.Step(30);
  EXPECT_LT(upper.GetTransform().Position().y, 4.f) << "falling";
  const Vec3 pivotInUpper = upper.GetTransform().InverseTransformPoint(hip.GetTransform().Position());
  EXPECT_LT(glm::distance(pivotInUpper, Vec3(0.f, -0.2f, 0.f)), 0.03f);
}

}  // namespace
}  // namespace physicstest
