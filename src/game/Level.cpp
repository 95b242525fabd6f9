#include "src/game/Level.h"

#include "engine/camera/Cameras.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/NavSceneInput.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(Level);

using Managers::GameManager;

const bool Level::resetRegistered = engine::StaticReset::Register([] {
  Players.clear();
  _instance = nullptr;
});

namespace {

constexpr float kIntroDelay = 0.5f;        // before the finish camera takes over
constexpr float kIntroZoomSeconds = 1.5f;  // each way
constexpr float kIntroZoom = 1.2f;         // the field of view is divided by this
constexpr float kIntroHold = 2.f;          // the finish camera's time on screen
constexpr float kSimpleZoom = 0.9f;
constexpr float kSimpleZoomSeconds = 0.15f;
constexpr double kPlainDeathDelay = 0.25;
constexpr float kLossZoom = 0.7f;  // of the field of view
constexpr float kLossZoomSeconds = 1.2f;
constexpr double kReleaseCameraDelay = 2.0;

void PublishLeadKilled() { Crossing::OnLeadKilled.Pub(); }

void Aim(engine::FollowCamera& camera, engine::SceneObject* target) {
  camera.SetFollowTarget(target);
  camera.SetLookAtTarget(target);
}

}  // namespace

BasePlayer* Level::Player() { return _instance ? _instance->_activePlayer.Get() : nullptr; }

bool Level::IsHandWriteMoving() { return _instance && _instance->_isHandWriteMoving; }

engine::Transform* Level::LevelTransform() { return _instance ? &_instance->GetTransform() : nullptr; }

int Level::EscapesForAllStars() {
  if (_instance && _instance->_escapesForAllStars > 0) return _instance->_escapesForAllStars;
  return static_cast<int>(Players.size());
}

void Level::Load() {
  InvokeHandler::CancelInvoke(InvokeHandler::Callback(this, &Level::SetCameraFollowToNull), &Owner());
  GameManager::CanMovePlayer.Value(true);
  Players.clear();
  Crossing::CollectPlayers(Owner(), Players);
  _instance = this;
  _activePlayer = _leadPlayer;
  SetCameraFollowToPlayer(ObjectOf(_leadPlayer.Get()));
  GameManager::IsGameOver = false;
  InvokeHandler::CancelInvokes(&Owner());

  AddNavigationData();

  Crossing::ShowHud(_timeToPlay);
  Managers::LevelManager::OnLevelLoaded.Pub();
  GameManager::OnPlayerDead.Sub(this, &Level::OnPlayerDead);
  _finish = Crossing::FinishIn(Owner());
  GameManager::IsGameStarted.Sub(this, &Level::IsGameStartedChanged);
  Crossing::Lead.Sub(this, &Level::OnLeadChanged);
  GameManager::OnFinish.Sub(this, &Level::OnFinish);
  Crossing::OnLose.Sub(this, &Level::OnLose);
}

void Level::Unload() {
  Players.clear();
  InvokeHandler::CancelInvokes(&Owner());
  if (_navMeshInstance) GetWorld().Get<engine::Navigation>().RemoveData(_navMeshInstance);
  Managers::LevelManager::OnLevelUnloaded.Pub();
}

void Level::AddNavigationData() {
  // A level without static colliders (a bare test level) has no walkable surface and leaves navigation alone.
  engine::NavBuildInput input = engine::GatherNavInput(Owner());
  if (input.boxes.empty() && input.meshes.empty()) return;
  auto& navigation = GetWorld().Get<engine::Navigation>();
  _navMeshData = navigation.CachedData("level:" + Owner().Name(), [&] { return std::move(input); }).data;
  _navMeshInstance = navigation.AddData(_navMeshData);
}

engine::FollowCamera* Level::GetCurrentCamera() const {
  if (_playerFollowerCamera && _playerFollowerCamera->Owner().IsActiveSelf()) return _playerFollowerCamera.Get();
  return _playerFollowerCamera2.Get();
}

void Level::SetCameraFollowToPlayer(engine::SceneObject* target) {
  // A level without its two follow cameras (a bare test level) keeps the view as it is.
  if (!_playerFollowerCamera || !_playerFollowerCamera2) return;
  const bool firstActive = _playerFollowerCamera->Owner().IsActiveSelf();
  _playerFollowerCamera->Owner().SetActive(!firstActive);
  _playerFollowerCamera2->Owner().SetActive(firstActive);
  Aim(*GetCurrentCamera(), target);
}

void Level::SetCameraFollowToNull() {
  if (engine::FollowCamera* camera = GetCurrentCamera()) Aim(*camera, nullptr);
}

void Level::OnFrame() {
  if (GetWorld().Get<engine::Pointer>().Pressed()) CompleteDeadEffect();
}

void Level::OnPlayerDead(BasePlayer*, BaseTrap* trap) {
  GetWorld().Get<engine::Haptics>().PulseMedium();
  // A level without follow cameras has no effect to show: its deaths are announced after the plain delay.
  const bool canShow = GetCurrentCamera() != nullptr;
  if (canShow && _showSimpleDeadEffect) {
    SimpleDeadEffect();
  } else if (canShow && trap && Crossing::CamCutEnabled(*trap)) {
    CinemaDeadEffect();
  } else {
    InvokeHandler::Invoke(&PublishLeadKilled, kPlainDeathDelay, &Owner(), true);
  }
}

void Level::IsGameStartedChanged(bool flag) {
  // The intro needs the finish, its camera and a follow camera to come back to.
  if (flag && _showFinishOnStart && CanShowIntro.Value() && _finish && _finishCamera && GetCurrentCamera())
    StartRoutine(FinishIntro());
}

void Level::OnLeadChanged(engine::Ref<BasePlayer> lead) {
  SetCameraFollowToPlayer(ObjectOf(lead.Get()));
  _activePlayer = lead;
}

void Level::OnFinish(BasePlayer*, engine::Vec3) {
  InvokeHandler::Invoke(InvokeHandler::Callback(this, &Level::SetCameraFollowToNull), kReleaseCameraDelay, &Owner(),
                        true);
}

void Level::OnLose() {
  engine::FollowCamera* camera = GetCurrentCamera();
  if (!camera) return;
  // Real time, as the lose screen's delay runs; tied to the level, which a restart replaces.
  GetWorld()
      .Get<engine::Tweens>()
      .Property(*camera, &engine::FollowCamera::FieldOfView, &engine::FollowCamera::SetFieldOfView,
                camera->FieldOfView() * kLossZoom, kLossZoomSeconds)
      .Eased(engine::Ease::OutCubic)
      .RealTime()
      .TiedTo(Owner());
}

engine::Routine Level::FinishIntro() {
  GameManager::CanMovePlayer.Value(false);
  co_await engine::WaitSeconds{kIntroDelay};
  Aim(*_finishCamera, ObjectOf(_finish.Get()));
  GetCurrentCamera()->Owner().SetActive(false);
  _finishCamera->Owner().SetActive(true);
  const float f = _finishCamera->FieldOfView();
  GetWorld()
      .Get<engine::Tweens>()
      .Property(*_finishCamera, &engine::FollowCamera::FieldOfView, &engine::FollowCamera::SetFieldOfView,
                f / kIntroZoom, kIntroZoomSeconds)
      .Repeated(2, engine::LoopMode::Yoyo);
  co_await engine::WaitSeconds{kIntroHold};
  _finishCamera->Owner().SetActive(false);
  SetCameraFollowToPlayer(ObjectOf(Player()));
  // A drawn path starts at the lead, so control waits until the view has flown back to him; a drag steers from
  // anywhere on the screen and takes over at once. The blend begins at this frame's camera stage.
  if (_isHandWriteMoving) {
    co_await engine::NextFrame{};
    while (GetWorld().Get<engine::Cameras>().IsBlending()) co_await engine::NextFrame{};
  }
  GameManager::CanMovePlayer.Value(true);
}

void Level::SimpleDeadEffect() {
  BeginDeadSequence();
  auto& tweens = GetWorld().Get<engine::Tweens>();
  engine::FollowCamera& camera = *GetCurrentCamera();
  _deadSequence.Append(tweens
                           .Property(camera, &engine::FollowCamera::FieldOfView, &engine::FollowCamera::SetFieldOfView,
                                     camera.FieldOfView() * kSimpleZoom, kSimpleZoomSeconds)
                           .Eased(engine::Ease::InOutSine));
  _deadSequence.Repeated(2, engine::LoopMode::Yoyo).WhenDone(&PublishLeadKilled);
}

void Level::CinemaDeadEffect() {
  // The camera and its resting offset are read once a previous effect has ended: read during it, they would be
  // the old lead's camera and a point half-way through its moves, and the camera would settle there for good.
  BeginDeadSequence();
  auto& tweens = GetWorld().Get<engine::Tweens>();
  engine::FollowCamera& camera = *GetCurrentCamera();
  const engine::Vec3 rest = camera.FollowOffset();
  const auto offsetTo = [&](const engine::Vec3& to, float seconds) {
    return tweens
        .Property(camera, &engine::FollowCamera::FollowOffset, &engine::FollowCamera::SetFollowOffset, to, seconds)
        .Eased(engine::Ease::OutSine);
  };
  _deadSequence.Append(offsetTo(_cameraOffset1, 1.f)).Append(offsetTo(_cameraOffset2, 1.f)).Append(offsetTo(rest, 0.7f));
  _deadSequence.WhenDone(&PublishLeadKilled);
}

void Level::BeginDeadSequence() {
  CompleteDeadEffect();
  // Tied to the level: an effect still running when the level goes would announce a death in the next one.
  _deadSequence = GetWorld().Get<engine::Tweens>().MakeSequence();
  _deadSequence.TiedTo(Owner());
}

void Level::CompleteDeadEffect() {
  _deadSequence.Complete();
  _deadSequence.Kill();
}

}  // namespace Client::Scripts
