/*
 * Steps a figure's state machine by one slice of animation time. StepFigure picks the human or
 * vehicle stepper, which reads the values by slot, clears the triggers it takes, chooses the state
 * and then advances the looping phases in the pose. Apart from the values, all that lasts between
 * calls is in FigureState.
 */
#include "engine/animation/Figure.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Clips.h"

namespace engine {

namespace {
constexpr ParameterSpec kHuman[] = {
    {"Speed", ParameterType::Float},    {"Attack", ParameterType::Trigger},    {"Catched", ParameterType::Bool},
    {"Happy", ParameterType::Trigger},  {"HappyStay", ParameterType::Trigger}, {"Drive", ParameterType::Trigger},
};
// Indexes the value span, so its order must match kHuman.
enum HumanParameter { kSpeed, kAttack, kCatched, kHappy, kHappyStay, kSeat };

constexpr ParameterSpec kVehicle[] = {{"Speed", ParameterType::Float}, {"Drive", ParameterType::Trigger}};
enum VehicleParameter { kVehicleSpeed, kDrive };

constexpr float kStrikeSeconds = 0.8f;
constexpr float kFallSeconds = 0.6f;

// Takes a set trigger, as a transition on it does.
bool Consume(float& trigger) {
  const bool set = trigger != 0.f;
  trigger = 0.f;
  return set;
}

void Enter(Pose& pose, PoseState state) {
  // Staying in a state keeps its clock running.
  if (pose.state == state) return;
  pose.state = state;
  pose.stateTime = 0.f;
}

void Cycle(Pose& pose, float cyclesPerSecond, float seconds) {
  pose.cycle = std::fmod(pose.cycle + cyclesPerSecond * seconds, 1.f);
}

void StepHuman(std::span<float> v, FigureState& s, float seconds) {
  Pose& pose = s.pose;
  pose.run = std::clamp(v[kSpeed], 0.f, 1.f);
  // Unlike run, this has no upper limit: "Speed" 3 gives run 1 and speed 3.
  pose.speed = std::max(v[kSpeed], 0.f);
  // Added before the transitions, so a state entered below starts at exactly 0.
  pose.stateTime += seconds;
  // The order of the branches is the priority. A trigger whose branch is not reached stays set: an
  // "Attack" fired during a blow starts another once that one ends.
  if (v[kCatched] != 0.f) {
    Enter(pose, PoseState::Caught);
  } else if (pose.state == PoseState::Drive || Consume(v[kSeat])) {
    Enter(pose, PoseState::Drive);
  } else if (pose.state == PoseState::Strike && pose.stateTime < kStrikeSeconds) {
    // A blow plays to its end.
  } else if (Consume(v[kAttack])) {
    pose.state = PoseState::Strike;  // starts over, even right after another blow
    pose.stateTime = 0.f;
  } else {
    // Both are consumed before the test, since || would skip the second and leave it set.
    const bool happy = Consume(v[kHappy]);
    const bool stay = Consume(v[kHappyStay]);
    if (happy || stay) s.cheering = true;
    Enter(pose, s.cheering ? PoseState::Cheer : PoseState::Locomotion);
  }
  switch (pose.state) {
    // At 0.2 s a blow is at 0.25.
    case PoseState::Strike: pose.progress = std::min(pose.stateTime / kStrikeSeconds, 1.f); break;
    case PoseState::Caught: pose.progress = std::min(pose.stateTime / kFallSeconds, 1.f); break;
    default: pose.progress = 1.f; break;
  }
  // Strides keep pace with the ground; a cheer and breathing keep their own beat.
  pose.stride = std::fmod(pose.stride + StrideFrequency(pose.speed) * seconds, 1.f);
  Cycle(pose, pose.state == PoseState::Cheer ? 1.5f : 0.3f, seconds);
}

void StepVehicle(std::span<float> v, FigureState& s, float seconds) {
  Pose& pose = s.pose;
  pose.run = std::clamp(v[kVehicleSpeed], 0.f, 1.f);
  pose.stateTime += seconds;
  pose.progress = 1.f;
  if (Consume(v[kDrive])) Enter(pose, PoseState::Drive);
  // Driving at "Speed" 2 turns 3 cycles a second.
  Cycle(pose, pose.state == PoseState::Drive ? 1.f + v[kVehicleSpeed] : 4.f, seconds);
}
}  // namespace

std::span<const ParameterSpec> ParametersOf(FigureKind kind) {
  if (kind == FigureKind::Vehicle) return kVehicle;
  return kHuman;
}

void StepFigure(FigureKind kind, std::span<float> values, FigureState& state, float seconds) {
  if (kind == FigureKind::Vehicle) {
    StepVehicle(values, state, seconds);
  } else {
    StepHuman(values, state, seconds);
  }
}

}  // namespace engine
