#pragma once
// A figure is what an animator animates: named parameters and a state machine over clips, from which the animator
// poses a skeleton (Clips.h) or the renderer a whole body (FigurePose.h). The runtime knows no figure of its own:
// the game registers each one under the name that content gives an animator's "kind".
#include <cmath>
#include <span>
#include <string_view>

namespace engine {

enum class ParameterType { Float, Bool, Trigger };

// A parameter a figure reads: its name (an animator reaches it by Animator::Id of the name) and its type.
struct ParameterDecl {
  std::string_view name;
  ParameterType type;
};
inline constexpr int kMaxParameters = 8;

// The clips a skeleton is posed by (Clips.h).
enum class Clip {
  Locomotion,  // standing, walking and running, blended by the run
  Strike,      // a blow of the right arm, through its progress
  Fall,        // onto the back, through its progress, then lying still
  Cheer,       // arms up and waving, over the locomotion
  Seated,      // on a bench, hands on the knees
  Travel,      // a body under way on its own (a skeleton shows it as locomotion)
};

// Where a figure's state machine stands, for the clips and the renderer.
struct Pose {
  Clip clip = Clip::Locomotion;
  float run = 0.f;        // 0 standing .. 1 full run
  float speed = 0.f;      // ground speed in metres per second
  float stride = 0.f;     // 0..1 through a stride, paced to the ground speed
  float cycle = 0.f;      // 0..1 through the looping motion: a cheer, breathing, a shiver
  float progress = 1.f;   // 0..1 through a one-shot clip (a strike, a fall); 1 when none plays
  float stateTime = 0.f;  // animation seconds in the current clip
};

// A figure's state between evaluations: its pose and one flag of the machine's own.
struct FigureState {
  Pose pose;
  bool latched = false;  // a state the machine keeps once reached (its meaning is the figure's)
};

// For a figure's Step: takes a set trigger, as a transition on it does; true when it was set.
inline bool TakeTrigger(float& trigger) {
  const bool set = trigger != 0.f;
  trigger = 0.f;
  return set;
}

// For a figure's Step: enters `clip`, counting its time afresh; nothing when the pose is in it already.
inline void EnterClip(Pose& pose, Clip clip) {
  if (pose.clip == clip) return;
  pose.clip = clip;
  pose.stateTime = 0.f;
}

// For a figure's Step: a looping phase (0..1) moved on by `perSecond` cycles a second over `seconds`.
inline float Advance(float phase, float perSecond, float seconds) {
  return std::fmod(phase + perSecond * seconds, 1.f);
}

// How the pose is shown: by the bones under the animator's object, or by moving its whole model.
enum class Rig { Skeleton, Body };

class Figure {
 public:
  virtual ~Figure() = default;
  // The parameters, in the order Step reads them; at most kMaxParameters.
  virtual std::span<const ParameterDecl> Parameters() const = 0;
  virtual Rig Rigging() const = 0;
  // Advances `state` by `seconds` of animation time, reading the parameter values in the order of Parameters()
  // (bools and triggers are 0 or 1) and clearing each trigger whose transition it takes.
  virtual void Step(std::span<float> values, FigureState& state, float seconds) const = 0;
};

// The registered figures, by name, in the order of registration.
class Figures {
 public:
  // Registers `figure` (which must last the program) under `name`, at static initialisation; false when the name
  // is taken.
  static bool Register(std::string_view name, const Figure& figure);
  // The figure at `index`; null outside the list.
  static const Figure* At(int index);
  // The index of `name`; -1 when no figure has it.
  static int IndexOf(std::string_view name);
  // The names, indexed as the figures are.
  static std::span<const std::string_view> Names();
};

}  // namespace engine
