#include "src/game/GameManager.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/StaticReset.h"
#include "src/core/InvokeHandler.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts::Managers {

ENGINE_REGISTER_COMPONENT(GameManager);

const bool GameManager::resetRegistered = engine::StaticReset::Register([] { IsGameOver = false; });

void GameManager::OnCreated() {
  LevelManager::OnLevelLoaded.Sub(this, &GameManager::OnLevelLoaded);
  LevelManager::OnLevelUnloaded.Sub(this, [this] { InvokeHandler::CancelInvokes(&Owner()); });
  Crossing::OnLeadKilled.Sub(this, &GameManager::OnLeadKilled);
  Crossing::OnPlayerFree.Sub(this, &GameManager::OnPlayerFree);
}

void GameManager::OnFirstFrame() { StartRoutine(StartUp()); }

engine::Routine GameManager::StartUp() {
  co_await engine::NextFrame{};
  LevelManager::RestartLevelRequest.Pub();
}

void GameManager::OnLevelLoaded() {
  _freePlayers.clear();
  // An entry left empty in the scene, or whose object is gone, is skipped.
  for (auto& o : _enableOnStart)
    if (o) o->SetActive(true);
  for (auto& o : _disableOnStart)
    if (o) o->SetActive(false);
  IsGameOver = false;
  Crossing::OnTimerEnd.Sub(this, &GameManager::OnTimerEnd);
}

void GameManager::OnPlayerFree(BasePlayer* player) { _freePlayers.push_back(Crossing::RefTo(player)); }

void GameManager::OnLeadKilled() {
  if (IsGameOver) return;
  const auto livingLead = [](const engine::Ref<BasePlayer>& p) {
    return p && Crossing::IsLead(*p) && !Crossing::IsDead(*p);
  };
  if (std::any_of(Level::Players.begin(), Level::Players.end(), livingLead)) return;
  // A player freed twice stands in the queue twice, and a queued player may have died or led since: skip those.
  while (!_freePlayers.empty()) {
    engine::Ref<BasePlayer> next = _freePlayers.front();
    _freePlayers.pop_front();
    if (!next || Crossing::IsDead(*next) || Crossing::IsLead(*next)) continue;
    Crossing::SetLead(*next);
    Crossing::Lead.Value(next);
    Crossing::OnRespawned.Pub();
    return;
  }
  Crossing::OnLose.Pub();
}

void GameManager::OnTimerEnd() {
  if (!IsGameOver) Crossing::OnLose.Pub();  // a level already won, or lost, ends no more
}

}  // namespace Client::Scripts::Managers
