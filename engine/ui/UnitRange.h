#pragma once
// Shares and alphas: 0..1, with anything unreadable (NaN) as nothing.
#include <algorithm>
#include <cmath>

namespace engine {

inline float ToUnitRange(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

}  // namespace engine
