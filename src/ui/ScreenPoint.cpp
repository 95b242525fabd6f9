/*
 * Projects a world point to screen pixels, clamps it to the inset area and gives the results in
 * canvas units.
 */
#include "src/ui/ScreenPoint.h"

#include "engine/camera/Cameras.h"
#include "engine/camera/MainCamera.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "src/ui/TargetMarkers.h"

namespace Client::Scripts::UI {

std::optional<CanvasPoint> CanvasPointOf(const engine::Component& ui, const engine::Vec3& world,
                                         const engine::Vec4& inset) {
  engine::World& w = ui.GetWorld();
  const engine::MainCamera* camera = w.Get<engine::Cameras>().Main();
  const engine::Canvas* canvas = ui.Owner().GetComponentInParent<engine::Canvas>();
  // No canvas gives 0, which the next check turns into an empty result before anything is divided
  // by it.
  const float pixelsPerUnit = canvas ? canvas->ScaleFactor(w.Get<engine::Pointer>().ScreenSize()) : 0.f;
  if (!camera || pixelsPerUnit <= 0.f) return std::nullopt;
  const engine::Vec3 screen = camera->ScreenFromWorld(world);
  // Place works in pixels, so an inset of 50 units at 2 pixels a unit goes in as 100.
  const auto edge = TargetMarkers::Place(screen, camera->ScreenSize(), inset * pixelsPerUnit);
  const engine::Vec2 at = (edge ? edge->position : engine::Vec2(screen)) / pixelsPerUnit;
  const bool behind = screen.z <= 0.f;
  const engine::Vec2 size = camera->ScreenSize() / pixelsPerUnit;
  // Reads edge unchecked, so Place must give one whenever z is 0 or less.
  const engine::Vec2 point = behind ? at + edge->direction * (size.x + size.y) : engine::Vec2(screen) / pixelsPerUnit;
  return CanvasPoint{at, edge.has_value(), point, size};
}

}  // namespace Client::Scripts::UI
