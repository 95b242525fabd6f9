#pragma once
// The drawn-path control. In a level set up for it, a press near the lead starts a line over the floor; every
// stretch of more than a unit adds a navigation-mesh point shown by a marker that faces along the stroke; the
// release (or the step limit) puts the finish marker at the finger and sends the lead from point to point while
// the markers vanish one by one. One lives in the start scene and takes each level's setting as it loads.
// Drawing is permitted from every level's start, forbidden by any death or capture and permitted again once the
// successor is announced (BasePlayer::OnRespawned). In the position queries the zero vector stands for "no point".
#include <map>
#include <tuple>
#include <vector>

#include "engine/camera/MainCamera.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/characters/BasePlayer.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts {

class HandWritePath : public engine::Component {
  ENGINE_COMPONENT(HandWritePath)

 public:
  // The points of a drawn path, once the lead has walked all of them.
  static inline EventSystem::UniEvent<std::vector<engine::Vec3>> OnPathComplete{"HandWritePath.OnPathComplete"};

  void Fields(engine::FieldVisitor& v) override {
    v("_pathPoint", _pathPoint);
    v("_finishPoint", _finishPoint);
    v("_stepsLimit", _stepsLimit, {1, 500});
  }
  // Takes the main camera and listens to level loads, deaths and the successor's announcement.
  void OnCreated() override;
  // Follows the primary pointer while drawing is enabled and permitted, no walk runs and the game is started,
  // movable and not over.
  void OnFrame() override;

 private:
  // Component-wise order, so that a marker is found by its exact point.
  struct PointLess {
    bool operator()(const engine::Vec3& a, const engine::Vec3& b) const {
      return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
  };

  void OnLevelLoaded();
  void OnPlayerDeath(BasePlayer* player, BaseTrap* trap);
  void OnRespawned();

  // A press within 2 units of the lead on the navigation mesh starts a drawing.
  void OnMouseButtonDown();
  // Adds the finger's point when it lies more than a unit from the last one; the finger off the navigable floor
  // abandons the drawing, and the step limit ends it.
  void OnMouseButtonHold();
  // Puts the finish marker at the finger (when it is on the floor) and starts the walk.
  void OnMouseButtonUp();

  // Removes every marker and point, halts the lead and stops the walk.
  void Clear();
  bool IsLimit() const { return static_cast<int>(_points.size()) >= _stepsLimit; }
  // A marker at `p` facing away from _lastPoint, unless `p` has one.
  void SetPathPoint(const engine::Vec3& p);
  void DestroyExistingPathPoint(const engine::Vec3& p);
  // A copy of `marker` at `p`, at the scene's top level; none without a template.
  engine::SceneObject* Mark(const engine::Asset<engine::Template>& marker, const engine::Vec3& p,
                            const engine::Quat& rotation);
  void StartWalk(const std::vector<engine::Vec3>& points);
  // Sends the lead to each point in turn, the next once he is within 0.75 of it; ends when he leaves the mesh.
  engine::Routine Walk(std::vector<engine::Vec3> points);
  // A walk goes on while it is not stopped and the level is not over.
  bool IsWalking() const;

  // The finger's point on the horizontal plane through the origin, in front of the camera.
  engine::Vec3 GetWorldPosition();
  // The first point of the "Floor" layer on the line from the camera to just below `world`.
  engine::Vec3 GetFloorPos(const engine::Vec3& world);
  // The navigation-mesh point within 0.2 of the floor under the finger.
  engine::Vec3 GetNavMeshPoint();
  // The main camera, taken again when it was not there yet.
  engine::MainCamera* Camera();

  engine::Asset<engine::Template> _pathPoint;
  engine::Asset<engine::Template> _finishPoint;
  int _stepsLimit = 20;

  std::vector<engine::Vec3> _points;
  std::map<engine::Vec3, engine::Ref<engine::SceneObject>, PointLess> _pathPoints;
  engine::Vec3 _lastPoint{0.f};
  bool _isWriting = false;
  engine::Ref<engine::MainCamera> _cameraMain;
  engine::Vec3 _planeNormal{0.f, 1.f, 0.f};  // the plane through the origin that the finger is first cast on
  bool _isMoving = false;
  engine::RoutineId _pathCoroutine;
  bool _isEnabled = false;
  bool _canWrite = false;
};

}  // namespace Client::Scripts
