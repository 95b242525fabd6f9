#pragma once
// Where a point of the world shows on the canvas, for UI that stands beside what it talks about.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Client::Scripts::UI {

struct CanvasPoint {
  engine::Vec2 at{0.f};      // canvas units from the screen's lower-left corner, inside the inset area
  bool outside = false;      // the point lies outside the inset area (or behind the camera) and `at` is on its edge
  engine::Vec2 point{0.f};   // where it shows, unclamped; behind the camera, far out the way it lies
  engine::Vec2 screen{0.f};  // the screen's size in canvas units
};

// Where `world` shows through the main camera, held `inset` canvas units (left, bottom, right, top) inside the
// screen's edges; a point behind the camera lands on the edge towards it. None without a main camera or a canvas
// above `ui`.
std::optional<CanvasPoint> CanvasPointOf(const engine::Component& ui, const engine::Vec3& world,
                                         const engine::Vec4& inset);

}  // namespace Client::Scripts::UI
