#pragma once
// The first lesson: on level _level, in a level steered by dragging, a hand presses, drags up and lifts, again and
// again, while play is started and movement allowed, until the player's first drag moves the lead. It runs on
// unscaled time and leaves the hand and its caption transparent whenever it is not teaching.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGroup.h"

namespace Client::Scripts::UI {

class DragHint : public engine::Component {
  ENGINE_COMPONENT(DragHint)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_hand", _hand);
    v("_caption", _caption);
    v("_from", _from, {-10000, 10000});
    v("_to", _to, {-10000, 10000});
    v("_period", _period, {0.1, 60});
    v("_level", _level, {1, 10000});
  }
  void OnCreated() override;
  void OnFrame() override;

  // Whether the lesson is on screen this frame.
  bool IsTeaching() const { return _isTeaching; }

 private:
  void Show(float alpha, float press, float along);

  engine::Ref<engine::Image> _hand;       // its object is moved between the two points
  engine::Ref<engine::UIGroup> _caption;  // optional words that show with the lesson
  engine::Vec3 _from{0.f, -200.f, 0.f};   // the hand's local positions where the drag starts and ends
  engine::Vec3 _to{0.f, 150.f, 0.f};
  float _period = 1.8f;  // seconds of one press, drag and lift
  int _level = 1;
  float _clock = 0.f;
  bool _learned = false;  // the lead has moved under the player's hand
  bool _isTeaching = false;
};

}  // namespace Client::Scripts::UI
