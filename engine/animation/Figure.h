#pragma once
// Figure kinds, the animation parameters each kind has, and the pose description that an animator produces for
// the renderer. Every human kind shares one state machine:
//   locomotion  idle blended into a run by "Speed" (full run from 1 upward);
//   strike      on the trigger "Attack", one 0.8 s blow, then back to what it was doing;
//   caught      while the bool "Catched" holds: a 0.6 s fall, then lying still (it outranks everything);
//   cheer       on the trigger "Happy" or "HappyStay": cheers from then on, still blended by "Speed";
//   seated      on the trigger "Drive": sits for good (a rider in a vehicle).
// A vehicle idles until the trigger "Drive", then drives for good; "Speed" quickens its wheels.
#include <span>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

enum class FigureKind { Prisoner, Guard, Vehicle };

template <>
struct EnumNames<FigureKind> {
  static constexpr std::string_view names[] = {"Prisoner", "Guard", "Vehicle"};
};

enum class ParameterType { Float, Bool, Trigger };

struct ParameterSpec {
  std::string_view name;
  ParameterType type;
};

// The parameters of a kind, in a fixed order.
std::span<const ParameterSpec> ParametersOf(FigureKind kind);
inline constexpr int kMaxParameters = 8;

enum class PoseState { Locomotion, Strike, Caught, Cheer, Drive };

// What the renderer needs to pose a figure.
struct Pose {
  PoseState state = PoseState::Locomotion;
  float run = 0.f;        // 0 standing .. 1 full run, from "Speed"
  float speed = 0.f;      // ground speed in metres per second, from "Speed"
  float stride = 0.f;     // 0..1 through a stride, paced to the ground speed
  float cycle = 0.f;      // 0..1 through the looping motion: a cheer, a wheel turn
  float progress = 1.f;   // 0..1 through a one-shot motion (a strike, a fall); 1 when none plays
  float stateTime = 0.f;  // animation seconds in the current state
};

// The state machine of a figure between evaluations.
struct FigureState {
  Pose pose;
  bool cheering = false;
};

// Advances `state` by `seconds` of animation time, reading and consuming the parameter values (in the order of
// ParametersOf(kind); triggers and bools are 0 or 1).
void StepFigure(FigureKind kind, std::span<float> values, FigureState& state, float seconds);

}  // namespace engine
