/*
 * Turns anchors, pivot, offset and scale into a child's frame, and a frame into a box in root
 * space.
 */
#include "engine/ui/Layout.h"

namespace engine {

UIBox UIFrame::Box() const {
  const Vec2 a = origin + scale * local.min;
  const Vec2 b = origin + scale * local.Max();
  // A negative scale swaps the corners, so they are sorted again.
  const Vec2 lo = glm::min(a, b);
  return {lo, glm::max(a, b) - lo};
}

UIFrame LayOut(const UIFrame& parent, const RectLayout& layout, Vec2 position, Vec2 scale) {
  const UIBox& p = parent.local;
  const Vec2 a0 = p.min + p.size * layout.anchorMin;
  const Vec2 a1 = p.min + p.size * layout.anchorMax;
  // Parent 200 wide, anchors 0 and 1, size -20 gives 180; a negative sum becomes 0.
  const Vec2 size = glm::max(a1 - a0 + layout.size, Vec2(0.f));
  const Vec2 pivotInParent = a0 + (a1 - a0) * layout.pivot + position;
  return {parent.origin + parent.scale * pivotInParent, parent.scale * scale, {-layout.pivot * size, size}};
}

}  // namespace engine
