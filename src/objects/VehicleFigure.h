#pragma once
// The figure of a vehicle, registered as the animator kind "Vehicle": moved as a whole body, it idles until the
// trigger "Drive" and travels from then on; "Speed" quickens the shiver of its wheels under way.
#include "engine/animation/Figure.h"

namespace Client::Scripts {

class VehicleFigure : public engine::Figure {
 public:
  // Speed, Drive.
  std::span<const engine::ParameterDecl> Parameters() const override;
  engine::Rig Rigging() const override { return engine::Rig::Body; }
  void Step(std::span<float> values, engine::FigureState& state, float seconds) const override;
};

}  // namespace Client::Scripts
