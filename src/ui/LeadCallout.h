#pragma once
// "NEW LEADER!" over a prisoner who takes the lead from one who died: every time it happens, it pops up over his
// head, follows him for _seconds and fades. The first lead of a level gets none. The callout catches no pointer.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGroup.h"

namespace Client::Scripts {
class BasePlayer;
}

namespace Client::Scripts::UI {

class LeadCallout : public engine::Component {
  ENGINE_COMPONENT(LeadCallout)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_callout", _callout, {.required = true});
    v("_seconds", _seconds, {0.2, 30});
    v("_height", _height, {-100, 100});
    v("_inset", _inset, {0, 10000});
  }
  void OnCreated() override;
  void OnLateFrame() override;

  // The prisoner the callout is over, or null when it is not showing.
  const BasePlayer* CalledOut() const { return _calledOut.Get(); }

 private:
  void OnLeadChanged(engine::Ref<BasePlayer> lead);

  engine::Ref<engine::UIGroup> _callout;  // its object sits at the lower-left corner of a screen-filling object
  float _seconds = 1.6f;
  float _height = 2.6f;                      // world units above the lead's feet
  engine::Vec3 _inset{220.f, 160.f, 320.f};  // canvas units kept from the sides, bottom and top

  engine::Ref<BasePlayer> _lead;  // the lead of the running level
  engine::Ref<BasePlayer> _calledOut;
  float _clock = 0.f;
};

}  // namespace Client::Scripts::UI
