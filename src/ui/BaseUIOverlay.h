#pragma once
// The base of every screen: it appears and disappears by fading its group transparency or by scaling its
// transform, with one ease and separate in and out durations on unscaled time; a hide leaves out the ease's
// overshoot. IsHidden changes when a
// transition begins, so a repeated Show or Hide does nothing, while the opposite call first jumps the running
// animation to its end.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerDown.h"
#include "engine/ui/UIGroup.h"

class BaseUIOverlay : public engine::Component, public engine::PointerDownReceiver {
  ENGINE_COMPONENT(BaseUIOverlay)

 public:
  enum class AnimType { Fade = 0, Scale = 1 };

  // True from the start of a hide until the start of a show.
  bool IsHidden = false;

  void Fields(engine::FieldVisitor& v) override;

  // Finds or adds the group on the overlay's object; hides at once unless the overlay is active on start-up.
  virtual void Initialize();
  // Activates the overlay and animates it in over `animDur` seconds (-1: animInDuration).
  void Show(float animDur = -1.f);
  // Animates the overlay out over `animDur` seconds (-1: animOutDuration), then deactivates its object. Its
  // buttons stop reacting at once.
  void Hide(float animDur = -1.f);
  // A popup hides when pressed.
  void OnPointerDown(const engine::PointerEvent& event) override;

  engine::UIGroup* CanvasGroup() const { return canvasGroup.Get(); }

 protected:
  // At the start of a show.
  virtual void OnShown();
  // At the start of a hide.
  virtual void OnHidden();

  bool isActiveOnStartup = false;
  AnimType animType = AnimType::Fade;
  engine::Ease animEaseType = engine::kDefaultEase;
  float animInDuration = 0.25f;
  float animOutDuration = 0.25f;
  bool isPopup = false;

 private:
  // Jumps a running show or hide to its end.
  void CompleteAnimation();
  // Fades or scales towards `to` (1 shown, 0 hidden) with `ease`.
  engine::Tween Animate(float to, float duration, engine::Ease ease);

  engine::Tween animTween;
  engine::Ref<engine::UIGroup> canvasGroup;
};

template <>
struct engine::EnumNames<BaseUIOverlay::AnimType> {
  static constexpr std::string_view names[] = {"Fade", "Scale"};
};
