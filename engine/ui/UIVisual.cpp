/*
 * Splits a colour into its stored parts, lists the fields visuals share, and enrolls each visual
 * with the UI service while enabled.
 */
#include "engine/ui/UIVisual.h"

#include "engine/ui/UI.h"

namespace engine {

void UIVisual::SetColor(Vec4 rgba) {
  color_ = Vec3(rgba);
  alpha_ = rgba.a;
}

void UIVisual::VisualFields(FieldVisitor& v) {
  v("color", color_);
  v("alpha", alpha_);
  v("pointerTarget", pointerTarget_);
}

void UIVisual::OnEnabled() {
  ui_ = &GetWorld().Get<UI>();
  ui_->Enroll(*this);
}

void UIVisual::OnDisabled() {
  if (ui_) ui_->Withdraw(*this);
}

}  // namespace engine
