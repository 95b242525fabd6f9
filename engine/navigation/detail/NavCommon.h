#pragma once
// Limits and small helpers shared by the builder and the live mesh (private to the navigation module).
#include "engine/core/Math.h"

namespace engine {

// Polygon references are 32 bits: 5 for the piece of data, 16 for its polygon, the rest for reuse checks.
inline constexpr int kMaxDataAtOnce = 32;
inline constexpr int kMaxPolygonsPerData = 1 << 16;
inline constexpr unsigned short kWalkFlag = 1;

// Our vectors as the float triples Recast and Detour take.
inline const float* Ptr(const Vec3& v) { return &v.x; }
inline float* Ptr(Vec3& v) { return &v.x; }
inline Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine
