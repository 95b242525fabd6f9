#include "src/characters/HumanFigure.h"

#include <algorithm>

#include "engine/animation/Clips.h"

namespace Client::Scripts {

namespace {

using engine::Clip;
using engine::ParameterType;
using engine::Pose;

constexpr engine::ParameterDecl kParameters[] = {
    {"Speed", ParameterType::Float},    {"Attack", ParameterType::Trigger},    {"Catched", ParameterType::Bool},
    {"Happy", ParameterType::Trigger},  {"HappyStay", ParameterType::Trigger}, {"Drive", ParameterType::Trigger},
};
enum Parameter { kSpeed, kAttack, kCatched, kHappy, kHappyStay, kSeat };

constexpr float kStrikeSeconds = 0.8f;
constexpr float kBlowLanded = 0.58f;  // of the strike: the arm all the way down in front
constexpr float kStill = 0.05f;       // "Speed" below which a figure stands
constexpr float kFallSeconds = 0.6f;

const HumanFigure kPrisoner{false};
// A guard strikes only to catch, and stands over the one he caught.
const HumanFigure kGuard{true};
const bool registered [[maybe_unused]] =
    engine::Figures::Register("Prisoner", kPrisoner) && engine::Figures::Register("Guard", kGuard);

}  // namespace

std::span<const engine::ParameterDecl> HumanFigure::Parameters() const { return kParameters; }

void HumanFigure::Step(std::span<float> v, engine::FigureState& s, float seconds) const {
  Pose& pose = s.pose;
  pose.run = std::clamp(v[kSpeed], 0.f, 1.f);
  pose.speed = std::max(v[kSpeed], 0.f);
  pose.stateTime += seconds;
  // The cheer, once it has begun, is what the figure comes back to.
  bool& cheering = s.latched;
  const bool holding = holdsBlow && v[kSpeed] < kStill;
  if (v[kCatched] != 0.f) {
    engine::EnterClip(pose, Clip::Fall);
  } else if (pose.clip == Clip::Seated || engine::TakeTrigger(v[kSeat])) {
    engine::EnterClip(pose, Clip::Seated);
  } else if (pose.clip == Clip::Strike && (pose.stateTime < kStrikeSeconds || holding)) {
    // A blow plays to its end, or stays landed.
  } else if (engine::TakeTrigger(v[kAttack])) {
    pose.clip = Clip::Strike;  // starts over, even right after another blow
    pose.stateTime = 0.f;
  } else {
    const bool happy = engine::TakeTrigger(v[kHappy]);
    const bool stay = engine::TakeTrigger(v[kHappyStay]);
    if (happy || stay) cheering = true;
    engine::EnterClip(pose, cheering ? Clip::Cheer : Clip::Locomotion);
  }
  switch (pose.clip) {
    case Clip::Strike:
      pose.progress = std::min(pose.stateTime / kStrikeSeconds, holding ? kBlowLanded : 1.f);
      break;
    case Clip::Fall: pose.progress = std::min(pose.stateTime / kFallSeconds, 1.f); break;
    default: pose.progress = 1.f; break;
  }
  // Strides keep pace with the ground; a cheer and breathing keep their own beat.
  pose.stride = engine::Advance(pose.stride, engine::StrideFrequency(pose.speed), seconds);
  pose.cycle = engine::Advance(pose.cycle, pose.clip == Clip::Cheer ? 1.5f : 0.3f, seconds);
}

}  // namespace Client::Scripts
