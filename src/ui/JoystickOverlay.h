#pragma once
// The floating joystick of the drag control, purely visual: on a press a ring grows under the finger and a knob
// follows the finger within _maxDistance of the ring's centre; on release both shrink away. A press on a UI button
// shows nothing. It stays hidden in levels steered by drawn paths and responds only once a level has loaded, while
// play is started and movement allowed. Both images sit at the lower-left corner of the screen-filling overlay, so
// that their local position is their screen position in canvas units.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class JoystickOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(JoystickOverlay)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnFrame() override;

  // Grows (true) or shrinks (false) both images from their current scale over _scaleDuration, replacing a
  // grow or shrink in progress.
  void SetEnable(bool enable);

 private:
  // Shrinks the images when play stops or movement is forbidden.
  void OnEnabledChange(bool enabled);
  // Screen pixels per canvas unit.
  float PixelsPerUnit() const;
  engine::Vec3 ScreenPosition(const engine::Image& image) const;
  void PlaceAt(engine::Image& image, const engine::Vec3& screen) const;

  engine::Ref<engine::Image> _jostickImageOnTouch;  // the ring at the press point
  engine::Ref<engine::Image> _movingJoystick;       // the knob
  float _maxDistance = 70.f;                        // canvas units
  float _lerpTime = 32.f;                           // per second
  float _scaleDuration = 0.2f;
  engine::Vec3 _touchPos{0.f};
  bool _canShow = false;
  engine::Sequence _fadeTween;
};

}  // namespace Client::Scripts::UI
