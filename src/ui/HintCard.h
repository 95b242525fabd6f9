#pragma once
// One first-time hint as content: the mechanic it explains and its look (words, backing, an optional hand that
// draws a stroke from the point it stands at). The card's object sits at the lower-left corner of a screen-filling
// object, so its local position is a screen point in canvas units: the point of what it explains. FirstTimeHints
// says when each card shows and where.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "src/ui/LevelMechanics.h"

namespace Client::Scripts::UI {

class HintCard : public engine::Component {
  ENGINE_COMPONENT(HintCard)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_mechanic", _mechanic);
    v("_group", _group, {.required = true});
    v("_box", _box);
    v("_arrow", _arrow);
    v("_hand", _hand);
    v("_stroke", _stroke, {-10000, 10000});
    v("_period", _period, {0.1, 60});
  }

  Mechanic GetMechanic() const { return _mechanic; }
  // Shows the card at `at` (canvas units) with `alpha`, its hand `elapsed` seconds into its strokes. Its arrow
  // points down at `at` when `towards` is none, otherwise out of the box that way (what it explains is not where the
  // card stands).
  void Show(const engine::Vec2& at, float alpha, float elapsed, std::optional<engine::Vec2> towards);
  // Takes the card off the screen.
  void Hide();

 private:
  void PlaceArrow(std::optional<engine::Vec2> towards);

  Mechanic _mechanic = Mechanic::Guards;
  engine::Ref<engine::UIGroup> _group;    // the whole card's transparency
  engine::Ref<engine::UIRect> _box;       // optional; the backing of the words, which the arrow stands outside
  engine::Ref<engine::Image> _arrow;      // optional; its picture points up
  engine::Ref<engine::Image> _hand;       // optional; its stroke runs from the card's point
  engine::Vec3 _stroke{0.f, 300.f, 0.f};  // where the hand's stroke ends, from the card's point
  float _period = 1.6f;                   // seconds of one press, stroke and lift
};

}  // namespace Client::Scripts::UI
