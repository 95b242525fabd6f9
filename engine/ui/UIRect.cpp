/*
 * Edits a rectangle's anchors and transform position, and keeps it enrolled with the UI service
 * from enable to disable.
 */
#include "engine/ui/UIRect.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UI.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIRect);

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = Vec3(min, 0.f);
  anchorMax_ = Vec3(max, 0.f);
}


void UIRect::SetAnchoredPosition(Vec2 position) {
  Transform& t = GetTransform();
  // Local z is carried over, as the anchored position covers only x and y.
  t.SetLocalPosition(Vec3(position, t.LocalPosition().z));
}

void UIRect::OnEnabled() {
  ui_ = &GetWorld().Get<UI>();
  ui_->Enroll(*this);
}

void UIRect::OnDisabled() {
  // Null until the first enable, so an earlier disable withdraws nothing.
  if (ui_) ui_->Withdraw(*this);
}

}  // namespace engine
