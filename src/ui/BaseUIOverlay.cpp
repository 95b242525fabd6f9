/*
 * Shows and hides an overlay by fading or scaling it. Initialize has to run first, since Show and
 * Hide use canvasGroup without a test. IsHidden changes when an animation starts, not when it
 * ends, so a repeated call is ignored while a reversal is accepted midway.
 */
#include "src/ui/BaseUIOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void BaseUIOverlay::Fields(engine::FieldVisitor& v) {
  v("isActiveOnStartup", isActiveOnStartup);
  v("animType", animType);
  v("animEaseType", animEaseType);
  v("animInDuration", animInDuration, {0, 60});
  v("animOutDuration", animOutDuration, {0, 60});
  v("isPopup", isPopup);
}

void BaseUIOverlay::Initialize() {
  canvasGroup = Owner().GetComponent<engine::UIGroup>();
  if (!canvasGroup) canvasGroup = &Owner().AddComponent<engine::UIGroup>();
  if (!isActiveOnStartup) Hide(0.f);
}

void BaseUIOverlay::Show(float animDur) {
  if (!IsHidden) return;
  // Exactly -1 selects the configured duration; 0 is a real duration, which Initialize uses.
  if (animDur == -1.f) animDur = animInDuration;
  // A running hide ends in a callback that deactivates the owner, so it must be settled before
  // SetActive(true).
  CompleteAnimation();
  Owner().SetActive(true);
  canvasGroup->SetInteractable(true);
  OnShown();
  animTween = Animate(1.f, animDur, animEaseType);
}

void BaseUIOverlay::Hide(float animDur) {
  if (IsHidden) return;
  if (animDur == -1.f) animDur = animOutDuration;
  CompleteAnimation();
  canvasGroup->SetInteractable(false);
  OnHidden();
  // Past the hidden end a scale turns the overlay inside out: an overshoot is for showing only.
  animTween = Animate(0.f, animDur, engine::WithoutOvershoot(animEaseType));
  // Deactivation waits for the end so that the animation stays visible, though input is already
  // off.
  animTween.WhenDone([this] { Owner().SetActive(false); });
}

void BaseUIOverlay::OnPointerDown(const engine::PointerEvent&) {
  if (isPopup) Hide(-1.f);
}

void BaseUIOverlay::OnShown() { IsHidden = false; }

void BaseUIOverlay::OnHidden() { IsHidden = true; }

void BaseUIOverlay::CompleteAnimation() {
  animTween.Complete();
  animTween = {};
}

engine::Tween BaseUIOverlay::Animate(float to, float duration, engine::Ease ease) {
  auto& tweens = GetWorld().Get<engine::Tweens>();
  engine::Tween t = animType == AnimType::Fade ? tweens.Alpha(*canvasGroup, to, duration)
                                               : tweens.Scale(GetTransform(), to, duration);
  // Real time lets the overlay animate while game time stands still.
  t.Eased(ease).RealTime().TiedTo(*this);
  return t;
}
