/*
 * Works out anew in every late frame which targets need a marker and where it goes. OnLevelLoaded
 * looks up the exit once; OnLateFrame walks the level's players, hands each candidate to Mark, and
 * then hides the markers left over. Mark projects the target to screen pixels, lets Place choose
 * the edge point, and converts that to canvas units for the marker before turning its arrow.
 */
#include "src/ui/TargetMarkers.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Cameras.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(TargetMarkers);

using Managers::GameManager;

void TargetMarkers::OnCreated() {
  Managers::LevelManager::OnLevelLoaded.Sub(this, &TargetMarkers::OnLevelLoaded);
  for (auto& marker : _prisonerMarkers)
    if (marker) marker->SetActive(false);
  if (_exitMarker) _exitMarker->SetActive(false);
}

void TargetMarkers::OnLevelLoaded() {
  const engine::Transform* level = Level::LevelTransform();
  _finish = level ? level->Owner().GetComponentInChildren<Finish>() : nullptr;
}

std::optional<TargetMarkers::Placement> TargetMarkers::Place(engine::Vec3 screen, engine::Vec2 size,
                                                             engine::Vec4 inset) {
  const engine::Vec2 low(inset.x, inset.y);
  // At least two pixels remain between low and high however large the insets are, so half is never
  // zero and the reach below stays above zero.
  const engine::Vec2 high = glm::max(size - engine::Vec2(inset.z, inset.w), low + 2.f);
  const engine::Vec2 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
  engine::Vec2 offset = engine::Vec2(screen) - centre;
  const bool behind = screen.z <= 0.f;
  // Behind the camera the projection mirrors through the centre; the target lies the other way.
  if (behind) offset = -offset;
  if (!behind && std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y) return std::nullopt;
  // Only a target straight behind the camera gets here with no offset, as half is at least 1. It
  // has no direction to normalize, so the marker goes to the bottom edge.
  if (glm::length(offset) < 1e-3f) offset = {0.f, -1.f};
  // The factor that brings the offset to the border it meets first, with infinity for an axis it
  // does not move along. With low (90, 90) and high (990, 1620) the centre is (540, 855) and half
  // is (450, 765); a target at (1440, 1161) has offset (900, 306), reach min(0.5, 2.5) = 0.5 and
  // position (990, 1008).
  const float reach = std::min(offset.x != 0.f ? half.x / std::abs(offset.x) : INFINITY,
                               offset.y != 0.f ? half.y / std::abs(offset.y) : INFINITY);
  return Placement{centre + offset * reach, glm::normalize(offset)};
}

void TargetMarkers::OnLateFrame() {
  const bool playing =
      GameManager::IsGameStarted.Value() && GameManager::CanMovePlayer.Value() && !GameManager::IsGameOver;
  const engine::Canvas* canvas = Owner().GetComponentInParent<engine::Canvas>();
  const float pixelsPerUnit = canvas ? canvas->ScaleFactor(GetWorld().Get<engine::Pointer>().ScreenSize()) : 0.f;
  std::size_t used = 0;
  if (playing && pixelsPerUnit > 0.f) {
    for (const auto& player : Level::Players) {
      if (!player || player->IsFree || player->IsDead || used == _prisonerMarkers.size()) continue;
      if (engine::SceneObject* marker = _prisonerMarkers[used].Get()) {
        Mark(*marker, player->GetTransform().Position(), pixelsPerUnit);
        // A prisoner on screen leaves the marker inactive, so the same one is offered to the next
        // prisoner.
        if (marker->IsActiveSelf()) ++used;
      }
    }
  }
  for (std::size_t i = used; i < _prisonerMarkers.size(); ++i)
    if (_prisonerMarkers[i]) _prisonerMarkers[i]->SetActive(false);
  if (!_exitMarker) return;
  if (playing && pixelsPerUnit > 0.f && _finish)
    Mark(*_exitMarker, _finish->GetTransform().Position(), pixelsPerUnit);
  else
    _exitMarker->SetActive(false);
}

void TargetMarkers::Mark(engine::SceneObject& marker, const engine::Vec3& world, float pixelsPerUnit) {
  const engine::MainCamera* camera = GetWorld().Get<engine::Cameras>().Main();
  const std::optional<Placement> place =
      camera ? Place(camera->ScreenFromWorld(world + engine::Vec3(0.f, _targetHeight, 0.f)), camera->ScreenSize(),
                     engine::Vec4(_margin, _margin, _margin, _topMargin) * pixelsPerUnit)
             : std::nullopt;
  marker.SetActive(place.has_value());
  if (!place) return;
  engine::Transform& t = marker.GetTransform();
  const engine::Vec2 local = place->position / pixelsPerUnit;
  t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
  if (engine::SceneObject* arrow = marker.FindChild("Arrow")) {
    engine::Transform& a = arrow->GetTransform();
    const engine::Vec2 at = place->direction * _arrowDistance;
    a.SetLocalPosition({at.x, at.y, a.LocalPosition().z});
    // The arrow's picture points up (+Y); turn it anticlockwise onto the direction.
    const float turn = std::atan2(-place->direction.x, place->direction.y);
    // Direction (1, 0) gives atan2(-1, 0), minus 90 degrees: a clockwise quarter turn from up to
    // right.
    a.SetLocalRotation(glm::angleAxis(turn, engine::Vec3(0.f, 0.f, 1.f)));
  }
}

}  // namespace Client::Scripts::UI
