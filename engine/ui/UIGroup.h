#pragma once
// Group transparency: alpha, interactability and hit-testing for an object and everything under it.
// Groups multiply down the tree: an element is as transparent as the product of the groups above it,
// and interactable or hit only when every group above it allows it.
#include "engine/core/Component.h"
#include "engine/ui/UnitRange.h"

namespace engine {

class UI;

// The combined effect of the groups above an element.
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool catchesPointer = true;
};

class UIGroup : public Component {
  ENGINE_COMPONENT(UIGroup)
 public:
  float Alpha() const { return ToUnitRange(alpha_); }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Buttons under a non-interactable group do not react.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Elements under a group that does not catch the pointer are invisible to it.
  void SetCatchesPointer(bool on) { catchesPointer_ = on; }

  // `above` combined with this group.
  GroupState ApplyTo(GroupState above) const {
    return {above.alpha * Alpha(), above.interactable && interactable_, above.catchesPointer && catchesPointer_};
  }

  void Fields(FieldVisitor& v) override {
    v("alpha", alpha_);
    v("interactable", interactable_);
    v("catchesPointer", catchesPointer_);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool catchesPointer_ = true;
  UI* ui_ = nullptr;
};

}  // namespace engine
