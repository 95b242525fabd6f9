#pragma once
// The figure of a person, registered as the animator kinds "Prisoner" and "Guard": one state machine over
//   locomotion  idle blended into a run by "Speed" (full run from 1 upward);
//   strike      on the trigger "Attack", one 0.8 s blow, then back to what it was doing; the guard's figure holds
//               the landed blow, baton down on whom it struck, for as long as he stands still;
//   fall        while the bool "Catched" holds: a 0.6 s fall, then lying still (it outranks everything);
//   cheer       on the trigger "Happy" or "HappyStay": cheers from then on, still blended by "Speed";
//   seated      on the trigger "Drive": sits for good (a rider in a vehicle).
#include "engine/animation/Figure.h"

namespace Client::Scripts {

class HumanFigure : public engine::Figure {
 public:
  // `holdsBlow`: a strike stops at the landed blow while "Speed" stays near 0.
  explicit HumanFigure(bool holdsBlow) : holdsBlow(holdsBlow) {}

  // Speed, Attack, Catched, Happy, HappyStay, Drive.
  std::span<const engine::ParameterDecl> Parameters() const override;
  engine::Rig Rigging() const override { return engine::Rig::Skeleton; }
  void Step(std::span<float> values, engine::FigureState& state, float seconds) const override;

 private:
  bool holdsBlow;
};

}  // namespace Client::Scripts
