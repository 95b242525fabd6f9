/*
 * Converts window and touch positions into play area pixels: both conversions flip Y, scale to
 * pixels and subtract the origin that PlayArea computes.
 */
#include "engine/input/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 WindowToPointer(Vec2 point, Vec2 windowPoints, Vec2 pixels, const Insets& safe) {
  if (windowPoints.x <= 0.f || windowPoints.y <= 0.f) return Vec2(0.f);
  return Vec2(point.x + 0.5f, windowPoints.y - point.y - 0.5f) * pixels / windowPoints -
         PlayArea(pixels, safe).origin;
}

Vec2 TouchToPointer(Vec2 fraction, Vec2 pixels, const Insets& safe) {
  return Vec2(fraction.x, 1.f - fraction.y) * pixels - PlayArea(pixels, safe).origin;
}

ScreenRect PlayArea(Vec2 pixels, const Insets& safe) {
  constexpr float kWidestShape = 3.f / 4.f;  // width over height
  const Vec2 room(std::max(pixels.x - safe.left - safe.right, 0.f), std::max(pixels.y - safe.top - safe.bottom, 0.f));
  // Without insets, 1200 by 1200 pixels gives min(1200, 900) = 900, so the origin sits 150 from
  // the left; 1080 by 1920 keeps its full 1080.
  const float width = std::min(room.x, std::floor(room.y * kWidestShape));
  return {{safe.left + std::floor((room.x - width) * 0.5f), safe.bottom}, {width, room.y}};
}

}  // namespace engine
