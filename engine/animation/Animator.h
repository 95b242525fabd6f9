#pragma once
// The animation of one figure: named parameters, a playback speed and the figure's state machine (Figure.h),
// evaluated every frame while the component is enabled on an active object.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/animation/Figure.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  // The identifier of a parameter name; compute it once per name (`static inline const int Speed = Id("Speed");`).
  static constexpr int Id(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return static_cast<int>(h);
  }

  FigureKind Kind() const { return kind_; }
  // Changes the state machine; parameters and pose start afresh.
  void SetKind(FigureKind kind);

  // Parameters the figure does not have are ignored when set and read as 0 or false. Numbers are the float
  // parameters, flags the bool and trigger ones: a trigger is a flag that Fire sets and the state machine clears
  // when it takes its transition. Knows tells whether the figure has a parameter.
  void SetNumber(int id, float value);
  float Number(int id) const;
  void SetFlag(int id, bool value);
  bool Flag(int id) const;
  void Fire(int id) { SetFlag(id, true); }
  void ClearFire(int id) { SetFlag(id, false); }
  bool Knows(int id) const { return Slot(id) >= 0; }

  // Animation seconds per second of scaled frame time (1 by default, may be 0).
  float PlaybackSpeed() const { return playbackSpeed_; }
  void SetPlaybackSpeed(float speed) { playbackSpeed_ = speed; }

  // The pose of the last evaluation.
  const Pose& CurrentPose() const { return state_.pose; }
  // Advances the state machine by `seconds` of frame time (the Animators service does this every frame).
  void Evaluate(float seconds);

  void Fields(FieldVisitor& v) override {
    v("kind", kind_);
    v("speed", playbackSpeed_);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int Slot(int id) const;
  int Slot(int id, ParameterType type) const;

  FigureKind kind_ = FigureKind::Prisoner;
  float playbackSpeed_ = 1.f;
  std::array<float, kMaxParameters> values_{};  // in the order of ParametersOf(kind_)
  FigureState state_;
};

}  // namespace engine
