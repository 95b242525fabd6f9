#include "engine/animation/Clips.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2.f * kPi;
constexpr std::string_view kPaths[kBoneCount] = {
    "Pelvis",          "Pelvis/Torso",          "Pelvis/Torso/Head",   "Pelvis/Torso/ArmL",
    "Pelvis/Torso/ArmL/ForearmL", "Pelvis/Torso/ArmR", "Pelvis/Torso/ArmR/ForearmR", "Pelvis/LegL",
    "Pelvis/LegL/ShinL", "Pelvis/LegR",         "Pelvis/LegR/ShinR",
};

// glm::angleAxis of an angle in degrees; most turns leave two of their three axes at zero, which needs no
// trigonometry: the sine of a zero of either sign is that zero.
Quat AxisTurn(float degrees, const Vec3& axis) {
  const float radians = glm::radians(degrees);
  return radians == 0.f ? Quat(1.f, axis * (radians * 0.5f)) : glm::angleAxis(radians, axis);
}

// Degrees about X, Y, then Z, as TurnMemo gives them.
Quat Turn(float pitch, float yaw, float roll) {
  return AxisTurn(yaw, kUp) * AxisTurn(pitch, kRight) * AxisTurn(roll, kForward);
}

// glm::slerp(from, to, 1), bit for bit: of its three sines, one is of zero and the other two are the same.
Quat SlerpToEnd(const Quat& from, const Quat& to) {
  float cosTheta = glm::dot(from, to);
  const Quat z = cosTheta < 0.f ? -to : to;
  cosTheta = std::abs(cosTheta);
  if (cosTheta > 1.f - glm::epsilon<float>()) return glm::slerp(from, to, 1.f);
  const float s = std::sin(std::acos(cosTheta));
  return (0.f * from + s * z) / s;
}

float Ease(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// How far a leg swings from upright at a ground speed, in degrees: none standing, longer strides as the figure
// speeds up.
float SwingDegrees(float speed) { return std::clamp(std::min(30.f * speed, 6.f + 7.f * speed), 0.f, 34.f); }
float Reach(float speed) { return kLegLength * std::sin(glm::radians(SwingDegrees(speed))); }

BonePose& At(FigurePose& p, Bone b) { return p[static_cast<int>(b)]; }

// Legs, arms and torso of walking and running; standing still breathes.
void Locomotion(const Pose& pose, FigurePose& out, TurnMemo& turn) {
  const float speed = std::max(pose.speed, 0.f);
  const float breath = std::sin(kTau * pose.cycle) * (1.f - pose.run);
  float lowest = 0.f;
  float hip[2];
  for (int side = 0; side < 2; ++side) {
    bool planted = false;
    const float reach = FootReach(speed, pose.stride + 0.5f * static_cast<float>(side), planted);
    hip[side] = -glm::degrees(std::asin(std::clamp(reach / kLegLength, -1.f, 1.f)));
    // The planted leg carries the hips: they dip as it swings through its arc.
    if (planted) lowest = std::sqrt(kLegLength * kLegLength - reach * reach) - kLegLength;
    const float swing = planted ? 0.f : std::sin(kPi * std::fmod(2.f * (pose.stride + 0.5f * static_cast<float>(side)), 1.f));
    const float knee = (10.f + 60.f * pose.run) * swing * pose.run;
    At(out, side == 0 ? Bone::LegL : Bone::LegR).rotation = turn(hip[side] - 0.5f * knee);
    At(out, side == 0 ? Bone::ShinL : Bone::ShinR).rotation = turn(knee);
  }
  const float lean = 3.f + 9.f * pose.run;
  const float twist = 8.f * pose.run * std::sin(kTau * pose.stride);
  At(out, Bone::Pelvis).offset = Vec3(0.f, lowest + 0.008f * breath, 0.f);
  At(out, Bone::Pelvis).rotation = turn(0.f, -0.5f * twist);
  At(out, Bone::Torso).rotation = turn(lean + 1.5f * breath, twist);
  At(out, Bone::Head).rotation = turn(-0.6f * lean);
  const float elbow = -(15.f + 55.f * pose.run);
  At(out, Bone::ArmL).rotation = turn(-0.9f * hip[0], 0.f, -4.f - 2.f * breath);
  At(out, Bone::ArmR).rotation = turn(-0.9f * hip[1], 0.f, 4.f + 2.f * breath);
  At(out, Bone::ForearmL).rotation = turn(elbow);
  At(out, Bone::ForearmR).rotation = turn(elbow);
}

// The right arm rises overhead, brings what it holds down in front, and comes back.
void Strike(const Pose& pose, FigurePose& out, TurnMemo& turn) {
  const float p = pose.progress;
  const float raise = Ease(p / 0.35f) * (1.f - Ease((p - 0.35f) / 0.2f));
  const float hit = Ease((p - 0.35f) / 0.2f) * (1.f - Ease((p - 0.6f) / 0.4f));
  At(out, Bone::ArmR).rotation = turn(-160.f * raise - 70.f * hit, 0.f, 10.f * raise);
  At(out, Bone::ForearmR).rotation = turn(-40.f * raise - 10.f * hit);
  At(out, Bone::Torso).rotation = turn(-8.f * raise + 22.f * hit, -15.f * raise + 10.f * hit);
}

// Falls forward onto the front and lies there, arms thrown ahead and head turned aside: the figure ends up
// ahead of where it stood, clear of whoever stood behind it.
void Fall(const Pose& pose, FigurePose& out, TurnMemo& turn) {
  const float p = Ease(pose.progress);
  out = {};
  At(out, Bone::Pelvis).rotation = turn(84.f * p);
  At(out, Bone::Pelvis).offset = Vec3(0.f, -0.76f * p, 0.85f * p);
  At(out, Bone::Head).rotation = turn(-20.f * p, 70.f * p);
  // Past straight overhead, so that the arms lie on the floor rather than in it.
  At(out, Bone::ArmL).rotation = turn(172.f * p, 0.f, -28.f * p);
  At(out, Bone::ArmR).rotation = turn(168.f * p, 0.f, 34.f * p);
  At(out, Bone::ForearmL).rotation = turn(10.f * p);
  At(out, Bone::ForearmR).rotation = turn(20.f * p);
  At(out, Bone::LegL).rotation = turn(6.f * p, 0.f, -8.f * p);
  At(out, Bone::LegR).rotation = turn(-4.f * p, 0.f, 10.f * p);
  At(out, Bone::ShinR).rotation = turn(30.f * p);
}

// Arms up and waving; standing still it also hops on the beat.
void Cheer(const Pose& pose, FigurePose& out, TurnMemo& turn) {
  const float wave = std::sin(kTau * pose.cycle);
  const float still = 1.f - pose.run;
  const float hop = std::abs(wave);
  At(out, Bone::ArmL).rotation = turn(-20.f, 0.f, -150.f + 18.f * wave);
  At(out, Bone::ArmR).rotation = turn(-20.f, 0.f, 150.f + 18.f * wave);
  At(out, Bone::ForearmL).rotation = turn(-25.f - 20.f * hop);
  At(out, Bone::ForearmR).rotation = turn(-25.f - 20.f * hop);
  At(out, Bone::Head).rotation = turn(-15.f);
  At(out, Bone::Pelvis).offset.y += still * (0.14f * hop - 0.05f);
  At(out, Bone::ShinL).rotation = turn(still * 25.f * (1.f - hop)) * At(out, Bone::ShinL).rotation;
  At(out, Bone::ShinR).rotation = turn(still * 25.f * (1.f - hop)) * At(out, Bone::ShinR).rotation;
}

// On a bench: thighs forward, shins down, hands on the knees.
void Seated(FigurePose& out, TurnMemo& turn) {
  out = {};
  At(out, Bone::Pelvis).offset = Vec3(0.f, -0.42f, 0.f);
  At(out, Bone::LegL).rotation = turn(-88.f, 0.f, -4.f);
  At(out, Bone::LegR).rotation = turn(-88.f, 0.f, 4.f);
  At(out, Bone::ShinL).rotation = turn(88.f);
  At(out, Bone::ShinR).rotation = turn(88.f);
  At(out, Bone::ArmL).rotation = turn(-35.f);
  At(out, Bone::ArmR).rotation = turn(-35.f);
  At(out, Bone::ForearmL).rotation = turn(-40.f);
  At(out, Bone::ForearmR).rotation = turn(-40.f);
}

}  // namespace

std::string_view BonePath(Bone bone) { return kPaths[static_cast<int>(bone)]; }

float StrideFrequency(float speed) {
  // The planted foot sweeps twice its reach in half a cycle.
  return speed <= 0.f ? 0.f : speed / (4.f * Reach(speed));
}

float FootReach(float speed, float cycle, bool& planted) {
  const float c = cycle - std::floor(cycle);
  planted = c < 0.5f;
  // Planted: from full reach ahead to full reach behind at a steady pace; swinging: back to the front smoothly.
  const float u = planted ? 1.f - 4.f * c : -std::cos(kTau * (c - 0.5f));
  return Reach(std::max(speed, 0.f)) * u;
}

Quat TurnMemo::operator()(float pitch, float yaw, float roll) {
  if (next_ == entries_.size()) return Turn(pitch, yaw, roll);
  // Compared as bits, one angle at a time: the sign of a zero counts.
  const std::array<std::uint32_t, 3> angles{std::bit_cast<std::uint32_t>(pitch), std::bit_cast<std::uint32_t>(yaw),
                                            std::bit_cast<std::uint32_t>(roll)};
  Entry& e = entries_[next_++];
  if (next_ > filled_ || e.angles[0] != angles[0] || e.angles[1] != angles[1] || e.angles[2] != angles[2]) {
    e = {angles, Turn(pitch, yaw, roll)};
    filled_ = std::max(filled_, next_);
  }
  return e.turn;
}

void PoseSkeleton(const Pose& pose, FigurePose& out, TurnMemo& turns) {
  out = {};
  turns.Rewind();
  switch (pose.clip) {
    case Clip::Locomotion:
    case Clip::Travel: Locomotion(pose, out, turns); break;
    case Clip::Strike:
      Locomotion(pose, out, turns);
      Strike(pose, out, turns);
      break;
    case Clip::Fall: Fall(pose, out, turns); break;
    case Clip::Cheer:
      Locomotion(pose, out, turns);
      Cheer(pose, out, turns);
      break;
    case Clip::Seated: Seated(out, turns); break;
  }
}

BonePose BlendBone(const BonePose& from, const BonePose& to, float t) {
  const float k = Ease(t);
  // Once an ease is through, every frame blends by 1.
  return {k == 1.f ? SlerpToEnd(from.rotation, to.rotation) : glm::slerp(from.rotation, to.rotation, k),
          glm::mix(from.offset, to.offset, k)};
}

}  // namespace engine
