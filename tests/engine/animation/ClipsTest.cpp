// Posed bones: a planted foot keeps pace with the ground at every speed, a change of clip eases in, and the seated
// and the fallen figure take their poses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/animation/Clips.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "tests/engine/animation/TestFigures.h"

using namespace engine;
using animtest::ClipNumber;
using animtest::Speed;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A figure with the bones a clip moves: hips 0.84 m up, each leg a thigh and a shin down to the sole.
class Posing : public ::testing::Test {
 protected:
  Posing() {
    CreateServices(world);
    SceneObject& root = world.CreateObject("Figure");
    root_ = &root;
    animator = &root.AddComponent<Animator>();
    animator->SetKind("Walker");
    Bone(&root, "Pelvis", {0.f, 0.9f, 0.f});
    for (const char* side : {"L", "R"}) {
      SceneObject& leg = Bone(root.FindChild("Pelvis"), std::string("Leg") + side, {side[0] == 'L' ? -0.11f : 0.11f, -0.06f, 0.f});
      SceneObject& shin = Bone(&leg, std::string("Shin") + side, {0.f, -0.42f, 0.f});
      Bone(&shin, "Sole", {0.f, -0.42f, 0.f});
    }
    SceneObject& torso = Bone(root.FindChild("Pelvis"), "Torso", {0.f, 0.08f, 0.f});
    Bone(&torso, "ArmR", {0.3f, 0.46f, 0.f});
  }
  SceneObject& Bone(SceneObject* parent, const std::string& name, const Vec3& at) {
    SceneObject& b = world.CreateObject(name, parent);
    b.GetTransform().SetLocalPosition(at);
    return b;
  }
  Vec3 Sole(const char* side) {
    return root_->FindChild(std::string("Pelvis/Leg") + side + "/Shin" + side + "/Sole")->GetTransform().Position();
  }
  void Show(Clip clip) { animator->SetNumber(ClipNumber, static_cast<float>(clip)); }
  Quat Local(const char* path) { return root_->FindChild(path)->GetTransform().LocalRotation(); }
  // One frame of a figure that moves forward at `speed`.
  void Frame(float speed) {
    Transform& t = animator->GetTransform();
    t.SetPosition(t.Position() + Vec3(0.f, 0.f, speed * kFrame));
    animator->SetNumber(Speed, speed);
    world.Frame(kFrame);
  }
  World world;
  SceneObject* root_ = nullptr;
  Animator* animator = nullptr;
};

class Stride : public Posing, public ::testing::WithParamInterface<float> {};

// Over two seconds, a foot on the ground neither slides nor leaves it; the feet do leave it between steps.
TEST_P(Stride, APlantedFootStaysPutOnTheGround) {
  const float speed = GetParam();
  for (int i = 0; i < 30; ++i) Frame(speed);
  float slide = 0.f, lift = 0.f;
  int planted = 0;
  Vec3 last = Sole("L");
  for (int i = 0; i < 120; ++i) {
    Frame(speed);
    const Vec3 now = Sole("L");
    if (std::abs(now.y) < 0.003f && std::abs(last.y) < 0.003f) {
      slide = std::max(slide, std::abs(now.z - last.z) / kFrame);
      ++planted;
    }
    lift = std::max(lift, now.y);
    last = now;
  }
  EXPECT_GT(planted, 40) << "about half the stride on the ground";
  EXPECT_LT(slide, 0.1f * speed) << "metres per second the planted foot slides";
  EXPECT_GT(lift, 0.05f) << "the swinging foot clears the ground";
  EXPECT_GT(StrideFrequency(speed), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(GroundSpeeds, Stride, ::testing::Values(3.5f, 4.5f, 6.5f));

TEST_F(Posing, StandingStillBothFeetRestSideBySide) {
  for (int i = 0; i < 60; ++i) Frame(0.f);
  EXPECT_NEAR(Sole("L").y, 0.f, 0.01f);
  EXPECT_NEAR(Sole("R").y, 0.f, 0.01f);
  EXPECT_NEAR(Sole("L").z, Sole("R").z, 0.01f);
}

TEST_F(Posing, AChangeOfClipEasesInInsteadOfSnapping) {
  for (int i = 0; i < 30; ++i) Frame(3.5f);
  const Quat walking = Local("Pelvis/Torso/ArmR");
  Show(Clip::Cheer);  // the arms go up
  Frame(3.5f);
  const float firstFrame = AngleBetween(walking, Local("Pelvis/Torso/ArmR"));
  for (int i = 0; i < 30; ++i) Frame(3.5f);
  const float raised = AngleBetween(walking, Local("Pelvis/Torso/ArmR"));
  EXPECT_GT(raised, 100.f);
  EXPECT_LT(firstFrame, 0.2f * raised);
}

// Standing still, a leg's pose holds from frame to frame; a leg that something else turns is posed again.
TEST_F(Posing, ABoneTurnedFromOutsideIsPosedAgainWhileItsPoseHolds) {
  for (int i = 0; i < 10; ++i) Frame(0.f);
  const Quat posed = Local("Pelvis/LegL");
  root_->FindChild("Pelvis/LegL")->GetTransform().SetLocalEuler({40.f, 0.f, 0.f});
  Frame(0.f);
  EXPECT_EQ(Local("Pelvis/LegL"), posed);
}

TEST_F(Posing, ASeatedFigureSitsAndAFallenOneLiesOnItsFrontAheadOfWhereItStood) {
  Show(Clip::Seated);
  for (int i = 0; i < 30; ++i) Frame(0.f);
  EXPECT_NEAR(Sole("L").y, 0.f, 0.06f) << "feet on the floor of the vehicle";
  EXPECT_LT(root_->FindChild("Pelvis")->GetTransform().Position().y, 0.55f) << "on the seat";

  Show(Clip::Fall);
  for (int i = 0; i < 60; ++i) Frame(0.f);
  const Transform& pelvis = root_->FindChild("Pelvis")->GetTransform();
  EXPECT_LT(pelvis.Position().y, 0.25f);
  EXPECT_LT(glm::dot(pelvis.Rotation() * kUp, kUp), 0.2f) << "lying, not standing";
  EXPECT_GT(glm::dot(pelvis.Rotation() * kUp, kForward), 0.9f) << "head first, ahead";
  // Whoever stood a little behind the figure (a guard who struck it from there) stays clear of it.
  EXPECT_GT(std::min(Sole("L").z, Sole("R").z), -0.5f);
}

// A figure's kept turns serve only the same angles: posing through one memo over changing poses gives, bit for
// bit, what a fresh memo gives each time.
TEST(Blending, KeptTurnsGiveWhatFreshOnesGive) {
  auto pose = [](Clip clip, float speed, float stride, float cycle, float progress) {
    Pose p;
    p.clip = clip;
    p.run = std::min(speed, 1.f);
    p.speed = speed;
    p.stride = stride;
    p.cycle = cycle;
    p.progress = progress;
    return p;
  };
  const Pose poses[] = {
      pose(Clip::Locomotion, 0.f, 0.f, 0.1f, 1.f),  pose(Clip::Locomotion, 0.f, 0.f, 0.1f, 1.f),
      pose(Clip::Locomotion, 0.f, 0.f, 0.2f, 1.f),  pose(Clip::Locomotion, 3.f, 0.3f, 0.2f, 1.f),
      pose(Clip::Strike, 3.f, 0.4f, 0.2f, 0.3f),    pose(Clip::Cheer, 0.5f, 0.4f, 0.7f, 1.f),
      pose(Clip::Fall, 0.f, 0.4f, 0.7f, 0.5f),    pose(Clip::Seated, 0.f, 0.4f, 0.7f, 1.f),
      pose(Clip::Locomotion, 3.f, 0.3f, 0.2f, 1.f),
  };
  TurnMemo kept;
  for (std::size_t n = 0; n < std::size(poses); ++n) {
    FigurePose withKept{}, withFresh{};
    TurnMemo fresh;
    PoseSkeleton(poses[n], withKept, kept);
    PoseSkeleton(poses[n], withFresh, fresh);
    for (int b = 0; b < kBoneCount; ++b)
      EXPECT_EQ(std::memcmp(&withKept[b].rotation, &withFresh[b].rotation, sizeof(Quat)), 0) << "pose " << n << " bone " << b;
  }
}

// A finished ease blends by 1 every frame; it must give exactly what glm::slerp gives, or recorded plays drift.
TEST(Blending, ByOneGivesTheSlerpBitForBit) {
  const Quat cases[][2] = {
      {EulerToQuat({10, 20, 30}), EulerToQuat({-40, 5, 60})},        // apart
      {EulerToQuat({10, 20, 30}), -EulerToQuat({-40, 5, 60})},       // on opposite hemispheres
      {EulerToQuat({0, 0, 0}), EulerToQuat({0, 0, 0.001f})},         // close enough to interpolate linearly
      {EulerToQuat({-0.f, 0, 0}), EulerToQuat({0, 90, 0})},          // a negative zero
  };
  for (const auto& [from, to] : cases) {
    const Quat blended = BlendBone({from, Vec3(0.f)}, {to, Vec3(0.f)}, 1.f).rotation;
    const Quat expected = glm::slerp(from, to, 1.f);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(blended[i]), std::bit_cast<std::uint32_t>(expected[i])) << "component " << i;
  }
}

}  // namespace
