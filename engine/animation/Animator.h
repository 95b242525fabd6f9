#pragma once
// The animation of one figure (Figure.h), chosen in content by the name it is registered under ("kind"): its
// parameters, a playback speed and its state machine, evaluated every frame while the component is enabled on an
// active object. A skeleton's bones (Clips.h) are posed from their rest pose in content; a change of clip eases
// from the pose shown into the new one. Without a figure nothing is animated and every parameter is unknown.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/animation/Clips.h"
#include "engine/animation/Figure.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

  // The figure; null for none.
  const Figure* GetFigure() const { return Figures::At(kind_); }
  // Changes to the figure registered under `name` (none when there is no such figure); parameters and pose start
  // afresh.
  void SetKind(std::string_view name);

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
  // Advances the state machine by `seconds` of frame time and poses the bones (the Animators service does this
  // every frame).
  void Evaluate(float seconds);

  // Seconds over which a change of state eases in.
  static constexpr float kBlendSeconds = 0.2f;

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int Slot(int id) const;
  int Slot(int id, ParameterType type) const;
  void BindBones();
  void PoseBones(float seconds, Clip before);

  struct BoneBinding {
    Ref<SceneObject> object;
    Vec3 restPosition{0.f};
    Quat restRotation{1.f, 0.f, 0.f, 0.f};
    // The local values the last posing left on the bone, once it has been posed.
    bool posed = false;
    Vec3 posedPosition{0.f};
    Quat posedRotation{1.f, 0.f, 0.f, 0.f};
  };

  int kind_ = -1;  // the figure's index in Figures
  float playbackSpeed_ = 1.f;
  std::array<float, kMaxParameters> values_{};  // in the order of the figure's Parameters()
  FigureState state_;
  bool bound_ = false;
  std::array<BoneBinding, kBoneCount> bones_;
  FigurePose shown_{}, from_{};
  std::array<FigurePose, 2> targets_{};  // this evaluation's target pose and the last one's, by turns
  std::size_t latest_ = 0;
  TurnMemo turns_;
  float blend_ = 1.f;       // 0..1 through the current ease
  float shownBlend_ = 1.f;  // the ease that shown_ was blended by
};

}  // namespace engine
