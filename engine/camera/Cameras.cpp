/*
 * Picks one follow camera per frame and copies or blends its pose and field of view into the main
 * camera, then works out the shake offset without touching that pose. Add and Remove keep plain
 * pointers to the enabled cameras, so a camera must be removed before it is destroyed. Shake only
 * stores a strength and a time, which RunStage uses up frame by frame through AdvanceShake.
 */
#include "engine/camera/Cameras.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/FollowCamera.h"
#include "engine/camera/MainCamera.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

// Sideways swings per second; the vertical swing runs at another rate so that the path never repeats a line.
constexpr float kShakeRate = 13.f;
constexpr float kShakeRateUp = 17.f;

}  // namespace

void Cameras::RunStage(Stage stage) {
  if (stage != Stage::Cameras) return;
  FollowCamera* live = nullptr;
  const Candidate* best = nullptr;
  for (const Candidate& c : follows_) {
    // Every candidate is placed, not just the winner, so a camera that becomes live already has
    // this frame's pose.
    c.camera->Place();
    if (!best || c.camera->Priority() > best->camera->Priority() ||
        (c.camera->Priority() == best->camera->Priority() && c.enabledAt > best->enabledAt))
      best = &c;
  }
  if (best) live = best->camera;
  MainCamera* main = Main();
  shakeOffset_ = Vec3(0.f);
  if (!live || !main) {
    // hadLive_ is left as it is, so after a gap without follow cameras the next one can still
    // blend in from the resting view.
    live_ = live;
    shakeLeft_ = 0.f;  // a shake belongs to the view it was started on
    return;
  }
  Transform& view = main->GetTransform();
  if (live != live_) {
    blending_ = hadLive_ && blendSeconds_ > 0.f;
    blendElapsed_ = 0.f;
    // The start is the main camera's present view, so a change in the middle of a blend carries on
    // from there without a jump.
    fromPosition_ = view.Position();
    fromRotation_ = view.Rotation();
    fromFieldOfView_ = main->FieldOfView();
    live_ = live;
    hadLive_ = true;
  } else if (blending_) {
    blendElapsed_ += world_.GetTime().unscaledDeltaTime;
  }
  const Transform& to = live->GetTransform();
  if (blending_) {
    // From where the view was towards where the live camera is now, which may still be moving.
    const float e = Evaluate(Ease::InOutSine, blendElapsed_ / blendSeconds_);
    view.SetPositionAndRotation(glm::mix(fromPosition_, to.Position(), e), glm::slerp(fromRotation_, to.Rotation(), e));
    main->SetFieldOfView(fromFieldOfView_ + (live->FieldOfView() - fromFieldOfView_) * e);
    blending_ = blendElapsed_ < blendSeconds_;
  } else {
    view.SetPositionAndRotation(to.Position(), to.Rotation());
    main->SetFieldOfView(live->FieldOfView());
  }
  if (shakeLeft_ > 0.f) AdvanceShake(view);
}

void Cameras::Shake(float strength, float seconds) {
  // Shaking() gives the starting strength, not the faded one: a 0.2 shake is ignored even while a
  // 0.5 shake has almost died away.
  if (strength <= 0.f || seconds <= 0.f || strength < Shaking()) return;
  shakeStrength_ = strength;
  shakeSeconds_ = shakeLeft_ = seconds;
}

void Cameras::AdvanceShake(const Transform& view) {
  shakeLeft_ = std::max(0.f, shakeLeft_ - world_.GetTime().unscaledDeltaTime);
  // The fade is squared below, so with half the time left the swing has a quarter of its strength.
  const float fade = shakeLeft_ / shakeSeconds_;
  const float t = shakeSeconds_ - shakeLeft_;
  constexpr float kTau = 2.f * std::numbers::pi_v<float>;
  const Vec3 across(std::sin(kTau * kShakeRate * t), std::sin(kTau * kShakeRateUp * t + 1.f), 0.f);
  shakeOffset_ = view.Rotation() * across * (shakeStrength_ * fade * fade);
}

void Cameras::Add(MainCamera& camera) { mains_.push_back(&camera); }

void Cameras::Remove(MainCamera& camera) { std::erase(mains_, &camera); }

void Cameras::Add(FollowCamera& camera) { follows_.push_back({&camera, ++enableCount_}); }

void Cameras::Remove(FollowCamera& camera) {
  std::erase_if(follows_, [&camera](const Candidate& c) { return c.camera == &camera; });
  // Cleared at once so that Live() does not hand out a pointer to a camera that may be about to be
  // destroyed.
  if (live_ == &camera) live_ = nullptr;
}

}  // namespace engine
