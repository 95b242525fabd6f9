#include "src/game/Level.h"

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(Level);

const bool Level::resetRegistered = engine::StaticReset::Register([] {
  Players.clear();
  _instance = nullptr;
});

BasePlayer* Level::Player() { return _instance ? _instance->_activePlayer.Get() : nullptr; }

bool Level::IsHandWriteMoving() { return _instance && _instance->_isHandWriteMoving; }

engine::Transform* Level::LevelTransform() { return _instance ? &_instance->GetTransform() : nullptr; }

void Level::Load() {
  Managers::GameManager::CanMovePlayer.Value(true);
  Players.clear();
  for (BasePlayer* p : Owner().GetComponentsInChildren<BasePlayer>()) Players.emplace_back(p);
  _instance = this;
  _activePlayer = _leadPlayer;
  Managers::GameManager::IsGameOver = false;
  InvokeHandler::CancelInvokes(&Owner());
  Managers::LevelManager::OnLevelLoaded.Pub();
}

void Level::Unload() {
  Players.clear();
  InvokeHandler::CancelInvokes(&Owner());
  Managers::LevelManager::OnLevelUnloaded.Pub();
}

}  // namespace Client::Scripts
