/*
 * Sends agents to a destination and limits turning by elapsed time, keeping no state.
 */
#include "src/characters/Walking.h"

namespace Client::Scripts::Walking {

namespace {
constexpr float kTurnDegreesPerSecond = 400.f;
}  // namespace

void WalkTo(engine::NavAgent* agent, const engine::Vec3& position) {
  if (!agent || !agent->IsOnMesh()) return;
  agent->SetStopped(false);
  agent->SetDestination(position);
}

engine::Quat TurnTowards(const engine::Quat& from, const engine::Quat& to, float seconds) {
  // A 0.02 s frame allows at most 8 degrees.
  return engine::RotateTowards(from, to, kTurnDegreesPerSecond * seconds);
}

}  // namespace Client::Scripts::Walking
