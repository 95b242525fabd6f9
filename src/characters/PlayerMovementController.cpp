#include "src/characters/PlayerMovementController.h"

#include <utility>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/ui/UI.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(PlayerMovementController);

using Managers::GameManager;

namespace {
// A finger lifted only to drag again at once should not stall the lead.
constexpr float kBrakeDelay = 0.05f;
}  // namespace

void PlayerMovementController::OnCreated() {
  GameManager::OnPlayerDead.Sub(this, &PlayerMovementController::OnPlayerDead);
}

void PlayerMovementController::OnFrame() {
  if (GameManager::IsGameOver || !GameManager::IsGameStarted.Value() || !GameManager::CanMovePlayer.Value()) return;
  const engine::Pointer& pointer = GetWorld().Get<engine::Pointer>();
  const engine::Vec3 position(pointer.Position(), 0.f);
  // A press on a button (the pause button) is the button's: it starts no drag.
  if (pointer.Pressed() && !GetWorld().Get<engine::UI>().OverButton(pointer.Position())) {
    _startTouchPos = position;
    _brakeIn = -1.f;
  }
  // The press frame counts too, with a drag of length 0.
  if (pointer.Held() && _startTouchPos != engine::Vec3(0.f)) TryMove(position);
  if (pointer.Released()) {
    _startTouchPos = engine::Vec3(0.f);
    EndSteering();
  }
  // The keys steer as a drag in their direction would, while no drag runs.
  const engine::Vec2 steering = GetWorld().Get<engine::Keyboard>().Steering();
  if (pointer.Held()) return;
  if (steering != engine::Vec2(0.f) && Level::Player() == _player.Get()) {
    MovePlayer(engine::Vec3(steering, 0.f));
    _steered = true;
    _brakeIn = -1.f;
  } else {
    EndSteering();
  }
  if (_brakeIn < 0.f) return;
  _brakeIn -= GetWorld().GetTime().deltaTime;
  if (_brakeIn <= 0.f) {
    _brakeIn = -1.f;
    if (_player && _player->IsLead) _player->Brake();
  }
}

void PlayerMovementController::EndSteering() {
  if (std::exchange(_steered, false)) _brakeIn = kBrakeDelay;
}

void PlayerMovementController::OnPlayerDead(BasePlayer* player, BaseTrap*) {
  if (player && &player->Owner() == &Owner()) GetWorld().Destroy(*this);
}

void PlayerMovementController::TryMove(const engine::Vec3& position) {
  if (Level::Player() != _player.Get()) return;
  const engine::Vec3 delta = _startTouchPos - position;
  const float pixelsPerUnit = GetWorld().Get<engine::UI>().PixelsPerUnit();
  if (glm::dot(delta, delta) < _minMoveOffset * pixelsPerUnit * pixelsPerUnit) return;
  MovePlayer(-glm::normalize(delta));
  _steered = true;
}

void PlayerMovementController::MovePlayer(const engine::Vec3& offset) {
  if (_player && _player->IsLead) _player->Move(offset);
}

}  // namespace Client::Scripts
