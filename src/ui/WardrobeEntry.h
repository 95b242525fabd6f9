#pragma once
// One look in the wardrobe: a swatch of its jumpsuit with its stripe and cap, and a label that says what a tap
// does (its price, WEAR) or that it is worn. The wardrobe makes one per look and listens to its button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/characters/LeadLooks.h"

namespace Client::Scripts::UI {

class WardrobeEntry : public engine::Component {
  ENGINE_COMPONENT(WardrobeEntry)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_button", _button, {.required = true});
    v("_suit", _suit, {.required = true});
    v("_detail", _detail, {.required = true});
    v("_cap", _cap, {.required = true});
    v("_label", _label, {.required = true});
    v("_coin", _coin);
  }

  // Shows `look` of `looks`: its colours and cap, and its price, WEAR when owned, or WORN.
  void Set(const LeadLooks& looks, int look, bool owned, bool worn);
  engine::Button& GetButton() { return *_button; }
  const std::string& Text() const { return _label->Text(); }

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _suit;
  engine::Ref<engine::Image> _detail;
  engine::Ref<engine::Image> _cap;
  engine::Ref<engine::Label> _label;
  engine::Ref<engine::SceneObject> _coin;  // beside a price, hidden otherwise
};

}  // namespace Client::Scripts::UI
