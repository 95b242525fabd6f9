/*
 * Computes the canvas's uniform scale and keeps it enrolled with the UI service while enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/ui/UI.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFactor(Vec2 screen) const {
  if (screen.x <= 0.f || screen.y <= 0.f || reference_.x <= 0.f || reference_.y <= 0.f) return 0.f;
  const float byWidth = screen.x / reference_.x;
  const float byHeight = screen.y / reference_.y;
  switch (fit_) {
    case CanvasFit::MatchWidth:
      return byWidth;
    case CanvasFit::MatchHeight:
      return byHeight;
    case CanvasFit::FitInside:
      break;
  }
  // With the default reference, a 1080 x 2400 screen gives min(1, 1.25) = 1, so the width still
  // fits.
  return std::min(byWidth, byHeight);
}

void Canvas::OnEnabled() {
  ui_ = &GetWorld().Get<UI>();
  ui_->Enroll(*this);
}

void Canvas::OnDisabled() {
  // Null until the first enable.
  if (ui_) ui_->Withdraw(*this);
}

}  // namespace engine
