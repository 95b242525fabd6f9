/*
 * Runs one figure's state machine and turns its result into bone transforms. Callers store
 * parameters by hashed id in values_; Evaluate hands them to the figure's Step, and for a skeleton
 * PoseBones compares the clip before and after, builds a target pose and blends shown_ towards it.
 * Bones are looked up once, at the first skeletal posing, and the rest values taken then are the
 * base of later poses.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animators.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

// The kind of an animator: the names of the registered figures, taken once they have all registered (content
// loads after static initialisation).
const FieldType& KindField() {
  static const FieldType type{FieldKind::Enum, Figures::Names()};
  return type;
}

// Bit for bit.
bool SamePose(const BonePose& a, const BonePose& b) {
  return SameBits(a.rotation, b.rotation) && SameBits(a.offset, b.offset);
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
  v.Visit("kind", FieldRef{&KindField(), &kind_});
  v("speed", playbackSpeed_, {0, 10});
}

// An unknown name stores -1, so GetFigure gives null and Evaluate does nothing. With blend_ at 1
// the new figure's pose shows at once, unless its first Step changes the clip.
void Animator::SetKind(std::string_view name) {
  kind_ = Figures::IndexOf(name);
  values_ = {};
  state_ = {};
  blend_ = 1.f;
}

int Animator::Slot(int id) const {
  const Figure* figure = GetFigure();
  if (!figure) return -1;
  const auto params = figure->Parameters();
  for (std::size_t i = 0; i < params.size(); ++i)
    if (Id(params[i].name) == id) return static_cast<int>(i);
  return -1;
}

// Bool and trigger count as one type here: SetFlag reaches a trigger, while SetNumber on it gets
// -1 and writes nothing.
int Animator::Slot(int id, ParameterType type) const {
  const int slot = Slot(id);
  if (slot < 0) return -1;
  const bool isFloat = GetFigure()->Parameters()[static_cast<std::size_t>(slot)].type == ParameterType::Float;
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
  const Figure* figure = GetFigure();
  if (!figure) return;
  // Copied before Step, which may change the clip in place.
  const Clip before = state_.pose.clip;
  const float animated = seconds * playbackSpeed_;
  figure->Step(std::span<float>(values_.data(), figure->Parameters().size()), state_, animated);
  if (figure->Rigging() == Rig::Skeleton) PoseBones(animated, before);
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

void Animator::PoseBones(float seconds, Clip before) {
  if (!bound_) BindBones();
  const bool restarted = state_.pose.clip != before;
  if (restarted) {
    // An ease cut short starts again from the partly blended pose on show, so the bones don't
    // jump.
    from_ = shown_;
    blend_ = 0.f;
  }
  const FigurePose& previous = targets_[latest_];
  latest_ ^= 1;
  FigurePose& target = targets_[latest_];
  PoseSkeleton(state_.pose, target, turns_);
  // At speed 1 and 60 frames a second each frame adds 1/60 / 0.2, about 0.083, so the ease lasts
  // about 12 frames; the playback speed scales it too.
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
    t.SetLocalPosition(b.restPosition + shown_[i].offset);
    t.SetLocalRotation(b.restRotation * shown_[i].rotation);
    b.posed = true;
    // Read back from the transform, so that the next check compares what it stores and a bone
    // moved by other code is posed again.
    b.posedPosition = t.LocalPosition();
    b.posedRotation = t.LocalRotation();
  }
}

void Animator::OnEnabled() { GetWorld().Get<Animators>().Add(*this); }

void Animator::OnDisabled() { GetWorld().Get<Animators>().Remove(*this); }

}  // namespace engine
