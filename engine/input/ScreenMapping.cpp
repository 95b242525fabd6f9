/*
 * Converts window and touch positions to play-area pixels by flipping Y, scaling, then subtracting
 * the origin from PlayArea, so a point in the left bar gets a negative x.
 */
#include "engine/input/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 WindowToPointer(Vec2 point, Vec2 windowPoints, Vec2 pixels) {
  if (windowPoints.x <= 0.f || windowPoints.y <= 0.f) return Vec2(0.f);
  return Vec2(point.x + 0.5f, windowPoints.y - point.y - 0.5f) * pixels / windowPoints - PlayArea(pixels).origin;
}

Vec2 TouchToPointer(Vec2 fraction, Vec2 pixels) {
  return Vec2(fraction.x, 1.f - fraction.y) * pixels - PlayArea(pixels).origin;
}

ScreenRect PlayArea(Vec2 pixels) {
  constexpr float kWidestShape = 3.f / 4.f;  // width over height
  // 1920 by 1080 pixels give width 810 and origin x 555.
  const float width = std::min(pixels.x, std::floor(pixels.y * kWidestShape));
  return {{std::floor((pixels.x - width) * 0.5f), 0.f}, {width, pixels.y}};
}

}  // namespace engine
