#pragma once
// Owns the sequence of levels: serves the four request channels and replaces the current level by a fresh copy
// of the requested level template. Exactly one lives in the start scene. A load request is a step of the
// sequence and makes its level the player's place (ProgressData); a replay request (the level map's) loads a
// level without moving the place, and the next request after it returns to the place.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts {
class Level;
}

namespace Client::Scripts::Managers {

class LevelManager : public engine::Component {
  ENGINE_COMPONENT(LevelManager)

 public:
  static inline EventSystem::UniEvent<> OnLevelLoaded{"LevelManager.OnLevelLoaded"};
  static inline EventSystem::UniEvent<> OnLevelUnloaded{"LevelManager.OnLevelUnloaded"};
  // The level number, from 1; out-of-range numbers load level 1.
  static inline EventSystem::UniEvent<int> LoadLevelRequest{"LevelManager.LoadLevelRequest"};
  static inline EventSystem::UniEvent<> NextLevelRequest{"LevelManager.NextLevelRequest"};
  static inline EventSystem::UniEvent<> RestartLevelRequest{"LevelManager.RestartLevelRequest"};
  static inline EventSystem::UniEvent<> CloseLevelRequest{"LevelManager.CloseLevelRequest"};
  // The level number, as for LoadLevelRequest, played again off the sequence.
  static inline EventSystem::UniEvent<int> ReplayLevelRequest{"LevelManager.ReplayLevelRequest"};

  // The level loaded last is off the sequence: it is not the player's place.
  static bool IsReplaying();

  void Fields(engine::FieldVisitor& v) override { v("prefabsLevels", prefabsLevels); }
  // The number of levels in play order (the last level's number).
  int LevelCount() const { return static_cast<int>(prefabsLevels.size()); }
  // The template file of level `number` (from 1), relative to the content folder; "" out of range.
  std::string LevelPath(int number) const;
  // Makes `level` what every later load of level `number` copies; nothing out of range.
  void ReplaceLevel(int number, std::shared_ptr<const engine::Template> level);
  void OnCreated() override;

 private:
  void OnLoadLevelRequest(int index);
  void OnNextLevelRequest();
  void OnRestartLevelRequest();
  void OnCloseLevelRequest();
  void OnReplayLevelRequest(int index);
  // Loads level `index` (out-of-range numbers load level 1) as the current level and returns its number.
  int Load(int index);
  // Unloads the current level, if it still exists, and destroys it at the end of the frame.
  void CloseCurrentLevel();

  std::vector<engine::Asset<engine::Template>> prefabsLevels;  // level n is element n - 1
  engine::Ref<Level> _currentLevel;
};

}  // namespace Client::Scripts::Managers
