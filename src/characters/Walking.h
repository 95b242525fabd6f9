#pragma once
// What every figure that walks the navigation mesh does alike, prisoner or guard: how it is sent somewhere and how
// fast it turns.
#include "engine/core/Math.h"
#include "engine/navigation/NavAgent.h"

namespace Client::Scripts::Walking {

// A direction shorter than this is none: the walker keeps its heading.
inline constexpr float kMinDirection = 1e-5f;

// Clears the stop flag of `agent` and walks it to `position`; nothing without an agent or while it is off the mesh.
void WalkTo(engine::NavAgent* agent, const engine::Vec3& position);
// `from` turned towards `to` by at most 400 degrees per second over `seconds`.
engine::Quat TurnTowards(const engine::Quat& from, const engine::Quat& to, float seconds);

}  // namespace Client::Scripts::Walking
