/*
 * Registers UIGroup and enrolls it with the UI service while enabled, so that layout finds it.
 */
#include "engine/ui/UIGroup.h"

#include "engine/content/Registry.h"
#include "engine/ui/UI.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIGroup);

void UIGroup::OnEnabled() {
  ui_ = &GetWorld().Get<UI>();
  ui_->Enroll(*this);
}

void UIGroup::OnDisabled() {
  if (ui_) ui_->Withdraw(*this);
}

}  // namespace engine
