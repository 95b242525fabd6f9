// Rigid bodies: forces, gravity, write-back, kinematic following, switching modes, children and teleports.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::RigidBody;
using engine::SceneObject;

// The expected values assume that one Step() advances the world by this long.
constexpr float kStep = 0.02f;

struct ForceCase {
  const char* name;
  Vec3 force;
  float mass;
};
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

// Over one step the rows give velocities of 0.2 along X, 2500 / 50 × 0.02 = 1 upward, and (-0.12,
// 0, 0.16).
const ForceCase kForces[] = {
    {"SidewaysOnOneKilogram", {10.f, 0.f, 0.f}, 1.f},
    {"UpwardOnHeavyBody", {0.f, 2500.f, 0.f}, 50.f},
    {"DiagonalOnLightBody", {-3.f, 0.f, 4.f}, 0.5f},
};

class Forces : public testing::TestWithParam<ForceCase> {};

// A force acts over one step: the velocity changes by force / mass × step, in its direction, and stays.
TEST_P(Forces, ChangeVelocityForOneStepOnly) {
  const ForceCase& c = GetParam();
  Scene s;
  // Without this, gravity would add to the velocity and hide whether the force had ended.
  s.physics.SetGravity(Vec3(0.f));
  SceneObject& o = s.Object("Ball", Vec3(0.f));
  RigidBody& body = s.Body(o, false, c.mass);
  o.AddComponent<engine::SphereCollider>();
  body.AddForce(c.force);
  s.Step();
  const Vec3 expected = c.force / c.mass * kStep;
  EXPECT_NEAR(glm::distance(body.Velocity(), expected), 0.f, 1e-4f * glm::length(expected));
  // The new velocity already moves the body in the step that made it: 0.2 × 0.02 = 0.004 for the
  // first row.
  EXPECT_NEAR(glm::distance(o.GetTransform().Position(), expected * kStep), 0.f, 1e-5f);
  // No force is added this time, so a force left over from the first step would show as a doubled
  // velocity.
  s.Step();
  EXPECT_NEAR(glm::distance(body.Velocity(), expected), 0.f, 1e-4f * glm::length(expected));
  EXPECT_NEAR(glm::distance(o.GetTransform().Position(), expected * 2.f * kStep), 0.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, Forces, testing::ValuesIn(kForces),
                         [](const testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

TEST(RigidBodies, NonFiniteForceIsIgnored) {
  Scene s;
  s.physics.SetGravity(Vec3(0.f));
  SceneObject& o = s.Object("Ball", Vec3(0.f));
  RigidBody& body = s.Body(o, false);
  // The object is at the origin, so normalize divides zero by zero and the force is not a number.
  // One such value let in would spoil the velocity and then the position for good.
  body.AddForce(-500.f * glm::normalize(2.f * o.GetTransform().Position()));  // the direction of a zero vector
  body.AddForce(Vec3(1.f, 0.f, 0.f));
  s.Step();
  // The good force added afterwards still counts in full: 1 N on 1 kg for 0.02 s.
  EXPECT_NEAR(body.Velocity().x, 0.02f, 1e-6f);
  EXPECT_TRUE(std::isfinite(o.GetTransform().Position().y));
}

TEST(RigidBodies, ForcesOnKinematicOrAbsentBodiesAreIgnored) {
  Scene s;
  SceneObject& o = s.Object("Ball", Vec3(0.f));
  RigidBody& body = s.Body(o, true);
  body.AddForce(Vec3(0.f, 1000.f, 0.f));
  body.SetVelocity(Vec3(5.f, 0.f, 0.f));
  s.Step(3);
  EXPECT_EQ(o.GetTransform().Position(), Vec3(0.f));
  // Takes the body out of play; the calls below must then be harmless, and the velocity reads as
  // zero.
  o.SetActive(false);
  body.AddForce(Vec3(0.f, 1000.f, 0.f));
  EXPECT_EQ(body.Velocity(), Vec3(0.f));
}

TEST(RigidBodies, DynamicBodyFallsAndComesToRestOnTheFloor) {
  Scene s;
  s.Box(s.Object("Floor", Vec3(0.f, -0.5f, 0.f)), false, Vec3(10.f, 1.f, 10.f));
  SceneObject& crate = s.Object("Crate", Vec3(0.f, 3.f, 0.f));
  s.Body(crate, false);
  s.Box(crate);
  // Three seconds, for a drop of 2.5 m that takes about 0.7, which leaves time to settle.
  s.Step(150);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(crate.GetComponent<RigidBody>()->Velocity()), 0.f, 0.05f);
}

TEST(RigidBodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Scene s;
  s.physics.SetGravity(Vec3(0.f));
  SceneObject& pusher = s.Object("Pusher", Vec3(-2.f, 0.f, 0.f));
  s.Body(pusher, true);
  s.Box(pusher);
  SceneObject& crate = s.Object("Crate", Vec3(0.f));
  s.Body(crate, false);
  s.Box(crate);
  for (int i = 1; i <= 50; ++i) {
    // Moves 0.05 in each step of 0.02 s, which is the 2.5 m/s expected below, and ends at -2 + 50
    // × 0.05 = 0.5.
    pusher.GetTransform().SetPosition(Vec3(-2.f + 0.05f * i, 0.f, 0.f));
    s.Step();
  }
  EXPECT_FLOAT_EQ(pusher.GetTransform().Position().x, 0.5f);  // never moved by the simulation
  EXPECT_NEAR(pusher.GetComponent<RigidBody>()->Velocity().x, 2.5f, 1e-3f);
  // The pusher's front ends at x = 1 and the crate is half a unit deep, so a pushed crate has its
  // centre near 1.5 or beyond.
  EXPECT_GT(crate.GetTransform().Position().x, 1.4f);
}

// A kinematic bone without a collider of its own, as a figure's are until it goes limp: it still tells its motion,
// moving, held and moving again, and holds what hangs from it, pushes once it has a volume, and leaves nothing behind when the volume goes again.
TEST(RigidBodies, AKinematicBodyWithoutAVolumeTellsItsMotionAndHoldsItsJoints) {
  Scene s;
  SceneObject& bone = s.Object("Bone", Vec3(0.f, 2.f, 0.f));
  RigidBody& body = s.Body(bone, true);
  SceneObject& weight = s.Object("Weight", Vec3(0.f, 1.f, 0.f));
  s.Body(weight, false);
  s.Box(weight, false, Vec3(0.2f));
  // Joined where both stand, so the joint keeps the weight one unit below the bone.
  weight.AddComponent<engine::FixedJoint>().SetConnectedBody(&body);
  // Each step moves the bone 0.02 in 0.02 s, a velocity of 1 m/s.
  const auto walk = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      bone.GetTransform().SetPosition(bone.GetTransform().Position() + Vec3(0.02f, 0.f, 0.f));
      s.Step();
    }
  };
  // The ray starts 5 above the bone. A reach of 4.9 ends just above its centre: far enough to meet
  // the top of a unit box at 4.5, too short to reach the weight below.
  const auto below = [&](float reach) {
    return s.physics.RayCast(bone.GetTransform().Position() + Vec3(0.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), reach);
  };
  walk(25);
  EXPECT_NEAR(body.Velocity().x, 1.f, 1e-3f);
  EXPECT_NEAR(weight.GetTransform().Position().x, bone.GetTransform().Position().x, 0.02f);
  EXPECT_NEAR(weight.GetTransform().Position().y, 1.f, 0.02f) << "the weight hangs from the bone";
  // Checked after each held step, since a velocity left over from the last move could linger for
  // one step or come back later.
  for (const int held : {1, 2, 3}) {
    s.Step();
    EXPECT_NEAR(glm::length(body.Velocity()), 0.f, 1e-4f) << "held for " << held << " steps";
  }
  walk(1);
  EXPECT_NEAR(body.Velocity().x, 1.f, 1e-3f) << "moving again";

  // Keeps the crate made next from falling out of the bone's way.
  s.physics.SetGravity(Vec3(0.f));
  SceneObject& crate = s.Object("Crate", bone.GetTransform().Position() + Vec3(1.5f, 0.f, 0.f));
  s.Body(crate, false);
  s.Box(crate);
  // Added while the body is already in play. The faces of the two boxes are 0.5 apart, and the 60
  // steps below cover 1.2, so the bone must run into the crate.
  auto& volume = s.Box(bone);
  walk(60);
  EXPECT_GT(crate.GetTransform().Position().x, bone.GetTransform().Position().x + 0.9f) << "the bone pushed the crate";
  const auto hit = below(4.9f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &bone);

  // The bone has to go back to telling its motion without a volume, and rays must no longer find
  // the old one.
  volume.SetEnabled(false);
  walk(5);
  EXPECT_NEAR(body.Velocity().x, 1.f, 1e-3f);
  EXPECT_FALSE(below(4.9f)) << "the bone's volume is gone";
}

// Turning and swaying, a bone without a volume tells the very velocity of one with a volume in the same place
// (two kinematic bodies pass through each other).
TEST(RigidBodies, AKinematicBodyTellsTheSameMotionWithOrWithoutAVolume) {
  Scene s;
  SceneObject& bare = s.Object("Bare", Vec3(0.f, 2.f, 0.f));
  SceneObject& boxed = s.Object("Boxed", Vec3(0.f, 2.f, 0.f));
  RigidBody& bareBody = s.Body(bare, true);
  RigidBody& boxedBody = s.Body(boxed, true);
  s.Box(boxed);
  for (int i = 0; i < 40; ++i) {
    const float t = 0.05f * static_cast<float>(i);
    const engine::Quat turn = glm::angleAxis(0.7f * t, glm::normalize(Vec3(0.3f, 1.f, 0.2f)));
    bare.GetTransform().SetPositionAndRotation(Vec3(std::sin(3.f * t), 2.f + 0.1f * t, t), turn);
    boxed.GetTransform().SetPositionAndRotation(bare.GetTransform().Position(), turn);
    // In rounds such as i = 3 and i = 10 the second step sees no new pose, so the velocities
    // compared are those of a held body. Both ways of working out the motion must drop it at the
    // same step.
    s.Step(i % 7 == 3 ? 2 : 1);  // now and then a step in which it holds
    // Exact equality is meant here; a tolerance would hide two different formulas.
    EXPECT_EQ(bareBody.Velocity(), boxedBody.Velocity()) << "step " << i;
  }
  // Two bodies that both told zero would pass the loop. The last round takes a single step, so the
  // velocity read here is that of a moving bone.
  EXPECT_GT(glm::length(bareBody.Velocity()), 0.5f);
}

// A weight hung from a swaying bone swings the same, bit for bit, whether the bone has a volume or not.
TEST(RigidBodies, AWeightSwingsTheSameFromABoneWithOrWithoutAVolume) {
  // Each run has a world of its own, so the two differ only in the bone's box. That box ends at y
  // = 1.5 and the weight's top starts at 1.1, so they begin clear of each other.
  const auto swing = [](bool volume) {
    Scene s;
    SceneObject& bone = s.Object("Bone", Vec3(0.f, 2.f, 0.f));
    RigidBody& body = s.Body(bone, true);
    if (volume) s.Box(bone);
    SceneObject& weight = s.Object("Weight", Vec3(0.f, 1.f, 0.f));
    s.Body(weight, false);
    s.Box(weight, false, Vec3(0.2f));
    weight.AddComponent<engine::FixedJoint>().SetConnectedBody(&body);
    for (int i = 0; i < 60; ++i) {
      bone.GetTransform().SetPosition(Vec3(std::sin(0.2f * static_cast<float>(i)), 2.f, 0.f));
      s.Step();
    }
    return std::make_pair(weight.GetTransform().Position(), weight.GetTransform().Rotation());
  };
  const auto bare = swing(false), boxed = swing(true);
  // Compared without a tolerance, so even a small difference in the bone's motion would show after
  // 60 steps.
  EXPECT_EQ(bare.first, boxed.first);
  EXPECT_EQ(bare.second, boxed.second);
}

TEST(RigidBodies, SwitchingKinematicAndDynamic) {
  Scene s;
  SceneObject& o = s.Object("Bone", Vec3(0.f, 5.f, 0.f));
  RigidBody& body = s.Body(o, true);
  s.Box(o);
  s.Step(10);
  EXPECT_EQ(o.GetTransform().Position(), Vec3(0.f, 5.f, 0.f));  // no gravity while kinematic

  // No step runs between this move and the switch, so the body has to take its start from the
  // transform and not from its last simulated pose. The jump must not turn into a velocity either.
  o.GetTransform().SetPosition(Vec3(1.f, 4.f, 0.f));
  body.SetKinematic(false);  // starts at rest where the transform is
  EXPECT_EQ(body.Velocity(), Vec3(0.f));
  s.Step(10);
  const Vec3 fell = o.GetTransform().Position();
  EXPECT_FLOAT_EQ(fell.x, 1.f);
  // Ten steps are 0.2 s, a fall of 0.196 by the formula. Stepping adds the speed before the move
  // and gives about 0.216, which the tolerance just covers.
  EXPECT_NEAR(fell.y, 4.f - 0.5f * 9.81f * 0.2f * 0.2f, 0.02f);
  EXPECT_LT(body.Velocity().y, -1.5f);

  body.SetKinematic(true);
  s.Step(10);
  // The fall stops at once and the pose stays exactly as it was, with no speed carried over.
  EXPECT_EQ(o.GetTransform().Position(), fell);
}

TEST(RigidBodies, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
  Scene s;
  SceneObject& o = s.Object("Ball", Vec3(0.f));
  RigidBody& body = s.Body(o, false);
  s.Step(5);
  const float vy = body.Velocity().y;
  o.GetTransform().SetPosition(Vec3(10.f, 0.f, 0.f));
  s.Step();
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 10.f);
  // The body gains only one step of gravity. Had the jump of 10 units been taken for motion, it
  // would show in the velocity.
  EXPECT_NEAR(body.Velocity().y, vy - 9.81f * kStep, 1e-3f);
}

TEST(RigidBodies, ChildCollidersMoveWithTheBodyAndLeaveItWhenItGoes) {
  Scene s;
  SceneObject& cart = s.Object("Cart", Vec3(0.f));
  RigidBody& body = s.Body(cart, false);
  SceneObject& wheel = s.Object("Wheel", Vec3(0.f, 0.f, 3.f), &cart);
  auto& box = s.Box(wheel);
  EXPECT_EQ(box.AttachedBody(), &body);
  // The wheel has no body of its own, so only the cart's fall can move its collider.
  s.Step(25);  // half a second of falling
  const float y = cart.GetTransform().Position().y;
  ASSERT_LT(y, -1.f);
  auto hit = s.physics.RayCast(Vec3(0.f, 10.f, 3.f), Vec3(0.f, -1.f, 0.f), 100.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wheel);
  // Wheel and cart share the same height, so the top of the unit box is half a unit above the
  // cart.
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);

  body.SetEnabled(false);  // the collider stays, as a static one
  EXPECT_EQ(box.AttachedBody(), nullptr);
  s.Step(5);
  // With the body off, neither the cart nor its collider falls further.
  EXPECT_FLOAT_EQ(cart.GetTransform().Position().y, y);
  hit = s.physics.RayCast(Vec3(0.f, 10.f, 3.f), Vec3(0.f, -1.f, 0.f), 100.f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);

  body.SetEnabled(true);
  // The collider is taken back without being made again.
  EXPECT_EQ(box.AttachedBody(), &body);
}

TEST(RigidBodies, ABodyAddedAboveExistingCollidersAdoptsThem) {
  Scene s;
  SceneObject& cart = s.Object("Cart", Vec3(0.f));
  // The collider comes before any body, so it starts out static and has to be taken over when the
  // body is added.
  auto& box = s.Box(s.Object("Wheel", Vec3(0.f), &cart));
  ASSERT_EQ(box.AttachedBody(), nullptr);
  RigidBody& body = s.Body(cart, false);
  EXPECT_EQ(box.AttachedBody(), &body);
  // The wheel's parent is the cart, so Inner is a sibling of Wheel below the same body.
  SceneObject& inner = s.Object("Inner", Vec3(0.f), box.Owner().Parent());
  RigidBody& nearer = s.Body(inner, true);
  auto& innerBox = s.Box(s.Object("InnerBox", Vec3(0.f), &inner));
  // A collider belongs to the nearest body above it, here Inner's and not the cart's.
  EXPECT_EQ(innerBox.AttachedBody(), &nearer);
  // The new body may take only the colliders below itself and must leave its sibling's alone.
  EXPECT_EQ(box.AttachedBody(), &body);
}

TEST(RigidBodies, NestedDynamicBodiesWriteBackParentsFirst) {
  Scene s;
  s.physics.SetGravity(Vec3(0.f));
  SceneObject& hip = s.Object("Hip", Vec3(0.f));
  RigidBody& hipBody = s.Body(hip, false);
  SceneObject& leg = s.Object("Leg", Vec3(0.f, 0.f, 5.f), &hip);
  RigidBody& legBody = s.Body(leg, false);
  hipBody.SetVelocity(Vec3(1.f, 0.f, 0.f));
  legBody.SetVelocity(Vec3(0.f, 2.f, 0.f));
  s.Step(10);
  EXPECT_NEAR(glm::distance(hip.GetTransform().Position(), Vec3(0.2f, 0.f, 0.f)), 0.f, 1e-4f);
  // The leg's x stays 0 although its parent moved by 0.2. Were the leg written first, writing the
  // hip afterwards would carry it along to x = 0.2.
  EXPECT_NEAR(glm::distance(leg.GetTransform().Position(), Vec3(0.f, 0.4f, 5.f)), 0.f, 1e-4f);
}

struct SmoothingCase {
  const char* name;
  RigidBody::Interpolation mode;
  // Interpolate shows the pose halfway from 0 to -0.004, as 0.01 s is half a step. Extrapolate
  // goes on from -0.004 at the speed of -0.2 for 0.01 s, to -0.006.
  float shownY;  // after a frame of 0.03 s: one step at 0.02 s, shown 0.01 s later
};
void PrintTo(const SmoothingCase& c, std::ostream* os) { *os << c.name; }

// Falling from rest at 10 m/s², semi-implicit: after the steps y = -0.004, -0.012, -0.024 and v = -0.2, -0.4, -0.6.
const SmoothingCase kSmoothing[] = {
    {"None", RigidBody::Interpolation::None, -0.004f},
    {"Interpolate", RigidBody::Interpolation::Interpolate, -0.002f},
    {"Extrapolate", RigidBody::Interpolation::Extrapolate, -0.004f - 0.2f * 0.01f},
};

class Smoothing : public testing::TestWithParam<SmoothingCase> {};

TEST_P(Smoothing, ShowsTheBodyBetweenStepsWithoutDisturbingThem) {
  Scene s;
  s.physics.SetGravity(Vec3(0.f, -10.f, 0.f));
  SceneObject& o = s.Object("Ball", Vec3(0.f));
  RigidBody& body = s.Body(o, false);
  body.SetInterpolation(GetParam().mode);
  s.world.Frame(0.03f);
  EXPECT_NEAR(o.GetTransform().Position().y, GetParam().shownY, 1e-6f);
  // Completes the second step, at 0.04 s in all, starting from a transform that holds a shown pose
  // and not the simulated one.
  s.world.Frame(0.01f);
  body.SetInterpolation(RigidBody::Interpolation::None);
  s.world.Frame(0.02f);
  // The third step's result, read without smoothing. A shown pose such as -0.002 taken for a
  // teleport would have set the body off course, and the sum would no longer come to -0.024.
  EXPECT_NEAR(o.GetTransform().Position().y, -0.024f, 1e-6f);  // the shown poses were never taken for moves
}

INSTANTIATE_TEST_SUITE_P(Table, Smoothing, testing::ValuesIn(kSmoothing),
                         [](const testing::TestParamInfo<SmoothingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
