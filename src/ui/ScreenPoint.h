#pragma once
// Where a point of the world shows on the canvas, for UI that stands beside what it talks about.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Client::Scripts::UI {

// The canvas units, from the screen's lower-left corner, at which `world` shows through the main camera, held
// `inset` canvas units (left, bottom, right, top) inside the screen's edges; a point behind the camera lands on
// the edge towards it. None without a main camera or a canvas above `ui`.
std::optional<engine::Vec2> CanvasPointOf(const engine::Component& ui, const engine::Vec3& world,
                                          const engine::Vec4& inset);

}  // namespace Client::Scripts::UI
