#include "src/game/GameManager.h"

#include "engine/content/Content.h"
#include "engine/core/StaticReset.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts::Managers {

ENGINE_REGISTER_COMPONENT(GameManager);

const bool GameManager::resetRegistered = engine::StaticReset::Register([] { IsGameOver = false; });

void GameManager::OnFirstFrame() { StartRoutine(StartUp()); }

engine::Routine GameManager::StartUp() {
  co_await engine::NextFrame{};
  LevelManager::RestartLevelRequest.Pub();
}

}  // namespace Client::Scripts::Managers
