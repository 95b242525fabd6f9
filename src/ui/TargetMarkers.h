#pragma once
// Arrows at the screen's edge towards what the player has to reach but cannot see: every caged prisoner of the
// level (not yet freed, not dead) and the exit. A target on screen has no marker, and none shows unless play is
// started, movable and not over. Each marker is a badge whose child "Arrow" turns to point at its target; the markers
// sit at the lower-left corner of a screen-filling object, so their local position is their screen position in
// canvas units.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/objects/Finish.h"

namespace Client::Scripts::UI {

class TargetMarkers : public engine::Component {
  ENGINE_COMPONENT(TargetMarkers)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_prisonerMarkers", _prisonerMarkers);
    v("_exitMarker", _exitMarker);
    v("_margin", _margin, {0, 10000});
    v("_topMargin", _topMargin, {0, 10000});
    v("_arrowDistance", _arrowDistance, {0, 10000});
    v("_targetHeight", _targetHeight, {-100, 100});
  }
  void OnCreated() override;
  void OnLateFrame() override;

  // Where a marker for a target at `screen` (pixels, and its depth: negative behind the camera) sits on a screen
  // of `size` pixels, inside `inset` (the pixels kept free at the left, bottom, right and top), and the direction
  // it points in from the inset area's centre; none when the target lies inside that area in front of the camera.
  struct Placement {
    engine::Vec2 position{0.f};
    engine::Vec2 direction{0.f, 1.f};
  };
  static std::optional<Placement> Place(engine::Vec3 screen, engine::Vec2 size, engine::Vec4 inset);

 private:
  void OnLevelLoaded();
  // Shows `marker` at the edge towards `world`, or hides it when `world` is on screen.
  void Mark(engine::SceneObject& marker, const engine::Vec3& world, float pixelsPerUnit);

  std::vector<engine::Ref<engine::SceneObject>> _prisonerMarkers;  // used in order; more prisoners go unmarked
  engine::Ref<engine::SceneObject> _exitMarker;
  float _margin = 90.f;         // canvas units between a marker's centre and the screen's side and bottom edges
  float _topMargin = 300.f;     // the same at the top, below the HUD
  float _arrowDistance = 70.f;  // canvas units from the badge's centre to its arrow's
  float _targetHeight = 1.f;    // world units above a target's feet that a marker points at
  engine::Ref<Finish> _finish;  // of the level loaded last
};

}  // namespace Client::Scripts::UI
