#pragma once
// The coin count on a screen: a label showing the player's money. A wallet that follows the data shows
// PlayerData's money from its first frame and counts up or down to every new amount; one that does not is driven
// by its screen (the finish scene counts it up as the reward lands).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

namespace Client::Scripts::UI {

class Wallet : public engine::Component {
  ENGINE_COMPONENT(Wallet)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_text", _text, {.required = true});
    v("_followsData", _followsData);
    v("_countSeconds", _countSeconds, {0, 10});
  }
  void OnCreated() override;
  void OnFirstFrame() override;

  // Shows `amount` at once, stopping a count.
  void Show(int amount);
  // Counts from the amount shown to `amount` over `seconds`, then pops.
  void CountTo(int amount, float seconds);
  // The amount shown, or counted towards.
  int Amount() const { return _amount; }

 private:
  engine::Ref<engine::Label> _text;
  bool _followsData = false;
  float _countSeconds = 0.5f;  // a data change's count
  int _amount = 0;
  int _shown = 0;
  engine::Tween _count;
};

}  // namespace Client::Scripts::UI
