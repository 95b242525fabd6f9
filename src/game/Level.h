#pragma once
// The component at the root of every level template: the hub of the running level. The level manager calls
// Load after making the copy and Unload before destroying it; other code reaches the current level through the
// static accessors. The level registers its navigation data, knows its prisoners, lead and finish, drives two
// follow cameras that take turns and a finish camera for the intro, turns every death into a camera effect
// that ends in BaseFollower::OnLeadKilled, and closes in on the last lead when the level is lost.
#include <memory>
#include <vector>

#include "engine/camera/FollowCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/Navigation.h"
#include "engine/tween/Tween.h"
#include "src/game/Crossing.h"

namespace Client::Scripts {

class Level : public engine::Component {
  ENGINE_COMPONENT(Level)

 public:
  // The player's switch for the finish fly-over at the start of play (kept in the settings file); on by default.
  static inline EventSystem::UniState<bool> CanShowIntro{"Level.CanShowIntro", true};

  // Every prisoner of the level loaded last; emptied when it unloads.
  static inline std::vector<engine::Ref<BasePlayer>> Players;

  // The current lead; none without a live level.
  static BasePlayer* Player();
  // The control mode of the level loaded last; false without a live level.
  static bool IsHandWriteMoving();
  // The transform of the level loaded last; null without a live level.
  static engine::Transform* LevelTransform();
  // The escapes that earn three stars in the level loaded last: its _escapesForAllStars, or all its prisoners.
  static int EscapesForAllStars();

  void Fields(engine::FieldVisitor& v) override {
    Crossing::VisitField(v, "_leadPlayer", _leadPlayer);
    v("_playerFollowerCamera", _playerFollowerCamera);
    v("_playerFollowerCamera2", _playerFollowerCamera2);
    v("_finishCamera", _finishCamera);
    v("_cameraOffset1", _cameraOffset1, {-1000, 1000});
    v("_cameraOffset2", _cameraOffset2, {-1000, 1000});
    v("_timeToPlay", _timeToPlay, {1, 3599});
    v("_isHandWriteMoving", _isHandWriteMoving);
    v("_showFinishOnStart", _showFinishOnStart);
    v("_showSimpleDeadEffect", _showSimpleDeadEffect);
    v("_escapesForAllStars", _escapesForAllStars, {0, 1000});
  }

  void Load();
  void Unload();

  // The first follow camera while its object is active by its own flag, otherwise the second.
  engine::FollowCamera* GetCurrentCamera() const;
  // Switches to the other follow camera and points it at `target`.
  void SetCameraFollowToPlayer(engine::SceneObject* target);
  // The current camera stops following: the view stays where it is.
  void SetCameraFollowToNull();

  // A tap completes a running death effect.
  void OnFrame() override;

 private:
  void OnPlayerDead(BasePlayer* player, BaseTrap* trap);
  void IsGameStartedChanged(bool flag);
  void OnLeadChanged(engine::Ref<BasePlayer> lead);
  void OnFinish(BasePlayer* player, engine::Vec3 point);
  // The level is lost: the current camera closes in on whom it follows (the caught lead, the lead on his trap or
  // where the clock left him) through the beat before the lose screen.
  void OnLose();

  // Shows the finish, then the lead again; movement is forbidden for its 2.5 s, and in a level steered by drawing
  // until the view is back on the lead.
  engine::Routine FinishIntro();
  // A zoom to 90 % of the field of view and back, 0.3 s.
  void SimpleDeadEffect();
  // The follow offset to _cameraOffset1, _cameraOffset2 and back, 2.7 s.
  void CinemaDeadEffect();
  // Builds the level's navigation data on its first load and adds it to the live mesh.
  void AddNavigationData();
  // Completes a running death effect (publishing its OnLeadKilled now) and lets it go.
  void CompleteDeadEffect();
  // Completes a running death effect and starts an empty one in _deadSequence that dies with the level.
  void BeginDeadSequence();

  // Editor-set.
  engine::Ref<BasePlayer> _leadPlayer;
  engine::Ref<engine::FollowCamera> _playerFollowerCamera;
  engine::Ref<engine::FollowCamera> _playerFollowerCamera2;
  engine::Ref<engine::FollowCamera> _finishCamera;
  engine::Vec3 _cameraOffset1{2.f, 16.f, 10.f};
  engine::Vec3 _cameraOffset2{-6.f, 14.f, 3.f};
  int _timeToPlay = 30;  // seconds of the HUD's countdown
  bool _isHandWriteMoving = false;
  bool _showFinishOnStart = true;
  bool _showSimpleDeadEffect = true;
  int _escapesForAllStars = 0;  // below the prisoners where some must die for the rest; 0 for all

  // State.
  std::shared_ptr<const engine::NavData> _navMeshData;  // built from the level's static colliders, cached by level name
  engine::NavDataHandle _navMeshInstance;
  engine::Sequence _deadSequence;
  engine::Ref<Finish> _finish;
  engine::Ref<BasePlayer> _activePlayer;

  static inline engine::Ref<Level> _instance;
  static const bool resetRegistered;
};

}  // namespace Client::Scripts
