/*
 * Advances a vehicle's pose from its two parameters. The figure keeps no state of its own, as what
 * lasts is in the FigureState passed in.
 */
#include "src/objects/VehicleFigure.h"

#include <algorithm>

namespace Client::Scripts {

namespace {

using engine::Clip;
using engine::ParameterType;

constexpr engine::ParameterDecl kParameters[] = {{"Speed", ParameterType::Float}, {"Drive", ParameterType::Trigger}};
// Indexes into the values, so the order must match kParameters.
enum Parameter { kSpeed, kDrive };

const VehicleFigure kFigure;
const bool registered [[maybe_unused]] = engine::Figures::Register("Vehicle", kFigure);

}  // namespace

std::span<const engine::ParameterDecl> VehicleFigure::Parameters() const { return kParameters; }

void VehicleFigure::Step(std::span<float> v, engine::FigureState& s, float seconds) const {
  engine::Pose& pose = s.pose;
  pose.run = std::clamp(v[kSpeed], 0.f, 1.f);
  pose.stateTime += seconds;
  pose.progress = 1.f;
  // Taken before the cycle advances, so the travel rate applies in the same step: Speed 2 gives 1
  // + 2 = 3, against 4 in other clips.
  if (engine::TakeTrigger(v[kDrive])) engine::EnterClip(pose, Clip::Travel);
  pose.cycle = engine::Advance(pose.cycle, pose.clip == Clip::Travel ? 1.f + v[kSpeed] : 4.f, seconds);
}

}  // namespace Client::Scripts
