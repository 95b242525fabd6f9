#pragma once
// Rectangle layout of UI elements: anchors in the parent's rectangle, a pivot, an offset and a scale.
// Rotation plays no part in UI layout (an image may be drawn turned about its centre; see UIDrawItem).
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: lower-left corner and size (never negative).
struct UIBox {
  Vec2 min{0.f};
  Vec2 size{0.f};
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  // Half-open: the lower and left edges belong to the box, the upper and right ones do not, so touching boxes
  // share no point and an empty box contains none.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
  friend bool operator==(const UIBox&, const UIBox&) = default;
};

// How an element sits in its parent's rectangle. The default stretches it over the whole parent.
struct RectLayout {
  Vec2 anchorMin{0.f};  // fractions of the parent's rectangle, (0, 0) lower left, (1, 1) upper right
  Vec2 anchorMax{1.f};
  Vec2 pivot{0.5f};  // fraction of the element's own rectangle that its position refers to
  Vec2 size{0.f};    // added to the span between the anchors: the size itself when the anchors meet
};

// An element's coordinate frame: a point p of its local space is at origin + scale * p in the space of the root.
struct UIFrame {
  Vec2 origin{0.f};
  Vec2 scale{1.f};
  UIBox local;  // the element's rectangle in its local space; (0, 0) is its pivot

  // The element's rectangle in the root's space.
  UIBox Box() const;
};

// The frame of a child laid out in `parent` at `position` (the pivot's offset from the anchors' reference point,
// in the parent's local units) with its own `scale`.
UIFrame LayOut(const UIFrame& parent, const RectLayout& layout, Vec2 position, Vec2 scale);

}  // namespace engine
