#pragma once
// Limits shared by the builder and the live mesh (internal to the navigation module).

namespace engine {

// Polygon references are 32 bits: 5 for the piece of data, 16 for its polygon, the rest for reuse checks.
inline constexpr int kMaxDataAtOnce = 32;
inline constexpr int kMaxPolygonsPerData = 1 << 16;
inline constexpr unsigned short kWalkFlag = 1;

}  // namespace engine
