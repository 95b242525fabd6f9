#include "engine/input/ScreenMapping.h"

namespace engine {

Vec2 WindowToPointer(Vec2 point, Vec2 windowPoints, Vec2 pixels) {
  if (windowPoints.x <= 0.f || windowPoints.y <= 0.f) return Vec2(0.f);
  return Vec2(point.x + 0.5f, windowPoints.y - point.y - 0.5f) * pixels / windowPoints;
}

Vec2 TouchToPointer(Vec2 fraction, Vec2 pixels) { return Vec2(fraction.x, 1.f - fraction.y) * pixels; }

}  // namespace engine
