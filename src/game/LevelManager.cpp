/*
 * Serves level requests by swapping the running level for a fresh copy of a template. Next and
 * restart requests pick a number and publish it again on the load or replay channel. Both of those
 * channels end in Load, and only the load channel then passes the number to ProgressData.
 */
#include "src/game/LevelManager.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/game/Level.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"

namespace Client::Scripts::Managers {

ENGINE_REGISTER_COMPONENT(LevelManager);

void LevelManager::OnCreated() {
  LoadLevelRequest.Sub(this, &LevelManager::OnLoadLevelRequest);
  NextLevelRequest.Sub(this, &LevelManager::OnNextLevelRequest);
  RestartLevelRequest.Sub(this, &LevelManager::OnRestartLevelRequest);
  CloseLevelRequest.Sub(this, &LevelManager::OnCloseLevelRequest);
  ReplayLevelRequest.Sub(this, &LevelManager::OnReplayLevelRequest);
}

std::string LevelManager::LevelPath(int number) const {
  return number < 1 || number > LevelCount() ? "" : prefabsLevels[number - 1].path;
}

void LevelManager::ReplaceLevel(int number, std::shared_ptr<const engine::Template> level) {
  if (number >= 1 && number <= LevelCount()) prefabsLevels[number - 1].value = std::move(level);
}

// No replay flag is kept; the answer comes from comparing the two records, so Load must set
// PlayerData's level on both paths.
bool LevelManager::IsReplaying() { return PlayerData::Level() != ProgressData::Place(); }

// Reach gets the number Load settled on, not the one asked for: with 5 levels, a request for 6
// passes on 1.
void LevelManager::OnLoadLevelRequest(int index) { ProgressData::Reach(Load(index)); }

void LevelManager::OnReplayLevelRequest(int index) { Load(index); }

int LevelManager::Load(int index) {
  const int count = static_cast<int>(prefabsLevels.size());
  // With no levels at all n is still 1, which the n > count test below catches before the list is
  // indexed.
  const int n = index < 1 || index > count ? 1 : index;
  PlayerData::Level(n);
  // The old level must unload before the new one loads, because Level::Unload empties the static
  // Players list that Level::Load fills.
  CloseCurrentLevel();
  // Without a template, or with one that has no Level, there is nothing to load: say so instead of failing.
  if (n > count || !prefabsLevels[n - 1]) {
    engine::Log::Write("LevelManager: no level template for level " + std::to_string(n));
    return n;
  }
  const engine::Template& tmpl = *prefabsLevels[n - 1].Get();
  engine::SceneObject& copy = engine::Instantiate(GetWorld(), tmpl);
  _currentLevel = copy.GetComponent<Level>();
  if (!_currentLevel) {
    engine::Log::Write("LevelManager: " + tmpl.Path() + " has no Level");
    return n;
  }
  _currentLevel->Load();
  return n;
}

// After a replay the sequence goes on where the player had got to, not after the level replayed.
void LevelManager::OnNextLevelRequest() {
  // Replaying level 2 with the place at 5 loads 5, not 3.
  LoadLevelRequest.Pub(IsReplaying() ? ProgressData::Place() : PlayerData::Level() + 1);
}

void LevelManager::OnRestartLevelRequest() {
  if (IsReplaying()) {
    // The load channel would move the player's place to the replayed level.
    ReplayLevelRequest.Pub(PlayerData::Level());
  } else {
    LoadLevelRequest.Pub(PlayerData::Level());
  }
}

void LevelManager::OnCloseLevelRequest() { CloseCurrentLevel(); }

void LevelManager::CloseCurrentLevel() {
  if (!_currentLevel) return;
  _currentLevel->Unload();
  GetWorld().Destroy(_currentLevel->Owner());
}

}  // namespace Client::Scripts::Managers
