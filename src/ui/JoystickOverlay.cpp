/*
 * Turns the pointer's state into the place and scale of two images, once a frame. OnFrame works in
 * screen pixels, and the helpers at the end convert between those and the canvas units of local
 * positions. Both images are shown and hidden by scale alone. The press point in _touchPos stays
 * the anchor of the knob until the next press.
 */
#include "src/ui/JoystickOverlay.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(JoystickOverlay);

using Managers::GameManager;

void JoystickOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_jostickImageOnTouch", _jostickImageOnTouch, {.required = true});
  v("_movingJoystick", _movingJoystick, {.required = true});
  v("_maxDistance", _maxDistance, {0, 10000});
  v("_lerpTime", _lerpTime, {0, 1000});
  v("_scaleDuration", _scaleDuration, {0, 60});
}

void JoystickOverlay::OnCreated() {
  Managers::LevelManager::OnLevelLoaded.Sub(this, [this] { _canShow = true; });
  GameManager::IsGameStarted.Sub(this, &JoystickOverlay::OnEnabledChange);
  GameManager::CanMovePlayer.Sub(this, &JoystickOverlay::OnEnabledChange);
}

void JoystickOverlay::OnFrame() {
  if (!_canShow || !GameManager::IsGameStarted.Value() || !GameManager::CanMovePlayer.Value()) return;
  // Zeroed directly each frame: SetEnable here would kill and restart its tween every frame.
  if (Level::IsHandWriteMoving()) {
    _jostickImageOnTouch->GetTransform().SetLocalScale(engine::Vec3(0.f));
    _movingJoystick->GetTransform().SetLocalScale(engine::Vec3(0.f));
    return;
  }
  const engine::Pointer& pointer = GetWorld().Get<engine::Pointer>();
  const engine::Vec3 p(pointer.Position(), 0.f);
  if (pointer.Pressed() && !GetWorld().Get<engine::UI>().OverButton(pointer.Position())) {
    SetEnable(true);
    PlaceAt(*_jostickImageOnTouch, p);
    PlaceAt(*_movingJoystick, p);
    _touchPos = p;
  }
  if (pointer.Held()) {
    engine::Vec3 reach = p - _touchPos;
    const float length = glm::length(reach);
    // At 2 pixels a unit, 70 units let the knob go 140 pixels, so a drag of 280 is halved. A drag
    // of zero length never reaches the division, as `most` is not negative.
    const float most = _maxDistance * PixelsPerUnit();
    if (length > most) reach *= most / length;
    const engine::Vec3 target = _touchPos + reach;
    const engine::Vec3 current = ScreenPosition(*_movingJoystick);
    // At 32 per second a frame of 1/64 s covers half of what is left. From 1/32 s on the share is
    // held at 1, so a slow frame can't throw the knob past its target.
    const float share = std::clamp(GetWorld().GetTime().deltaTime * _lerpTime, 0.f, 1.f);
    PlaceAt(*_movingJoystick, current + (target - current) * share);
  }
  if (pointer.Released()) SetEnable(false);
}

void JoystickOverlay::SetEnable(bool enable) {
  // Killed first, or two sequences would pull at the same scales.
  _fadeTween.Kill();
  auto& tweens = GetWorld().Get<engine::Tweens>();
  const float to = enable ? 1.f : 0.f;
  _fadeTween = tweens.MakeSequence();
  _fadeTween.Join(tweens.Scale(_movingJoystick->GetTransform(), to, _scaleDuration))
      .Join(tweens.Scale(_jostickImageOnTouch->GetTransform(), to, _scaleDuration));
  _fadeTween.TiedTo(*this);
}

void JoystickOverlay::OnEnabledChange(bool enabled) {
  // Being enabled shows nothing by itself; the images wait for a press.
  if (!enabled) SetEnable(false);
}

float JoystickOverlay::PixelsPerUnit() const {
  const engine::Canvas* canvas = Owner().GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->ScaleFactor(GetWorld().Get<engine::Pointer>().ScreenSize()) : 0.f;
  // Without a canvas, or with a scale of 0, pixels count as units, so PlaceAt never divides by
  // zero.
  return scale > 0.f ? scale : 1.f;
}

engine::Vec3 JoystickOverlay::ScreenPosition(const engine::Image& image) const {
  const engine::Vec3 local = image.GetTransform().LocalPosition();
  return engine::Vec3(local.x, local.y, 0.f) * PixelsPerUnit();
}

void JoystickOverlay::PlaceAt(engine::Image& image, const engine::Vec3& screen) const {
  engine::Transform& t = image.GetTransform();
  const engine::Vec3 local = screen / PixelsPerUnit();
  t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

}  // namespace Client::Scripts::UI
