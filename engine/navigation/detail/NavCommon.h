#pragma once
// Limits and small helpers shared by the builder and the live mesh (private to the navigation module).
#include <array>

#include "engine/core/Math.h"
#include "engine/navigation/NavData.h"

namespace engine {

// Polygon references are 32 bits: 5 for the piece of data, 16 for its polygon, the rest for reuse checks.
inline constexpr int kMaxDataAtOnce = 32;
inline constexpr int kMaxPolygonsPerData = 1 << 16;
inline constexpr unsigned short kWalkFlag = 1;
inline constexpr unsigned short kShutFlag = 2;       // a blocker stands on the polygon: agents keep off it
inline constexpr unsigned char kBlockableArea = 1;   // polygons of ground a blocker may shut

// The outline seen from above of the ground a box covers, widened by `widen` on every side (square at the
// corners): a convex polygon in x and z, its corners in order around it.
struct Footprint {
  static constexpr int kMaxCorners = 32;
  std::array<Vec3, kMaxCorners> corners{};
  int count = 0;
  float low = 0.f, high = 0.f;  // the box's lowest and highest points

  Footprint(const NavBox& box, float widen);
  // Whether `p` lies within the outline seen from above and from `below` under the box up to its top.
  bool Covers(const Vec3& p, float below) const;
};

// Our vectors as the float triples Recast and Detour take.
inline const float* Ptr(const Vec3& v) { return &v.x; }
inline float* Ptr(Vec3& v) { return &v.x; }
inline Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine
