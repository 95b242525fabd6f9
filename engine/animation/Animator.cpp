/*
 * Turns parameter values into a pose and writes it to the scene's bones. Setters store values by
 * slot; Evaluate passes them to StepFigure, then, except for vehicles, has PoseBones ease from the
 * shown pose to the new target. The slot order comes from kind_, so values_ means nothing without
 * it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animators.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

// Bit for bit.
bool SamePose(const BonePose& a, const BonePose& b) {
  return SameBits(a.rotation, b.rotation) && SameBits(a.offset, b.offset);
}

}  // namespace

// Values go with the kind's slots: a pending "Attack" in slot 1 would otherwise read as a
// vehicle's "Drive".
void Animator::SetKind(FigureKind kind) {
  kind_ = kind;
  values_ = {};
  state_ = {};
  blend_ = 1.f;
}

int Animator::Slot(int id) const {
  const auto params = ParametersOf(kind_);
  for (std::size_t i = 0; i < params.size(); ++i)
    if (Id(params[i].name) == id) return static_cast<int>(i);
  return -1;
}

int Animator::Slot(int id, ParameterType type) const {
  const int slot = Slot(id);
  if (slot < 0) return -1;
  const bool isFloat = ParametersOf(kind_)[static_cast<std::size_t>(slot)].type == ParameterType::Float;
  // Only float against non-float matters, so asking for Bool also finds triggers.
  return isFloat == (type == ParameterType::Float) ? slot : -1;
}

void Animator::SetNumber(int id, float value) {
  if (const int s = Slot(id, ParameterType::Float); s >= 0) values_[static_cast<std::size_t>(s)] = value;
}

float Animator::Number(int id) const {
  const int s = Slot(id, ParameterType::Float);
  return s >= 0 ? values_[static_cast<std::size_t>(s)] : 0.f;
}

void Animator::SetFlag(int id, bool value) {
  if (const int s = Slot(id, ParameterType::Bool); s >= 0) values_[static_cast<std::size_t>(s)] = value ? 1.f : 0.f;
}

bool Animator::Flag(int id) const {
  const int s = Slot(id, ParameterType::Bool);
  return s >= 0 && values_[static_cast<std::size_t>(s)] != 0.f;
}

void Animator::Evaluate(float seconds) {
  // Taken before StepFigure overwrites it. A blow that follows a blow leaves the state equal, so
  // it starts no ease.
  const PoseState before = state_.pose.state;
  const float animated = seconds * playbackSpeed_;
  StepFigure(kind_, std::span<float>(values_.data(), ParametersOf(kind_).size()), state_, animated);
  if (kind_ != FigureKind::Vehicle) PoseBones(animated, before);
}

void Animator::BindBones() {
  bound_ = true;
  for (int i = 0; i < kBoneCount; ++i) {
    SceneObject* bone = Owner().FindChild(BonePath(static_cast<Bone>(i)));
    if (!bone) continue;
    const Transform& t = bone->GetTransform();
    bones_[static_cast<std::size_t>(i)] = {bone, t.LocalPosition(), t.LocalRotation()};
  }
}

void Animator::PoseBones(float seconds, PoseState before) {
  if (!bound_) BindBones();
  const bool restarted = state_.pose.state != before;
  if (restarted) {
    // Starting from the shown pose avoids a jump even when the last ease was unfinished.
    from_ = shown_;
    blend_ = 0.f;
  }
  // The two targets swap roles, so this reference stays intact while the other is refilled.
  const FigurePose& previous = targets_[latest_];
  latest_ ^= 1;
  FigurePose& target = targets_[latest_];
  PoseHuman(state_.pose, target, turns_);
  // Runs on animation time: a step of 0.05 s adds 0.25, and playback speed 0 halts the ease.
  blend_ = std::min(blend_ + seconds / kBlendSeconds, 1.f);
  // A bone whose ease and target both hold shows what it showed.
  const bool easeHeld = !restarted && blend_ == shownBlend_;
  shownBlend_ = blend_;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const bool held = easeHeld && SamePose(target[i], previous[i]);
    if (!held) shown_[i] = BlendBone(from_[i], target[i], blend_);
    BoneBinding& b = bones_[i];
    SceneObject* bone = b.object.Get();
    if (!bone) continue;
    Transform& t = bone->GetTransform();
    // Posing it again would give the values it holds.
    if (held && b.posed && SameBits(t.LocalPosition(), b.posedPosition) &&
        SameBits(t.LocalRotation(), b.posedRotation))
      continue;
    // Built from the rest pose each time, so offsets never pile up.
    t.SetLocalPosition(b.restPosition + shown_[i].offset);
    t.SetLocalRotation(b.restRotation * shown_[i].rotation);
    b.posed = true;
    // Read back from the transform, because the check above compares against what it returns; a
    // bone moved elsewhere fails it and is posed again.
    b.posedPosition = t.LocalPosition();
    b.posedRotation = t.LocalRotation();
  }
}

void Animator::OnEnabled() { GetWorld().Get<Animators>().Add(*this); }

void Animator::OnDisabled() { GetWorld().Get<Animators>().Remove(*this); }

}  // namespace engine
