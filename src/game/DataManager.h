#pragma once
// Reads the stored progress when it is created, announces it before its first frame, and writes it back on
// every application pause or resume and on quit. Exactly one lives in the start scene.
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/platform/DataFolder.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts::Managers {

class DataManager : public engine::Component {
  ENGINE_COMPONENT(DataManager)

 public:
  static constexpr const char* kFileName = "PlayerData.json";

  static inline EventSystem::UniEvent<> OnDataLoaded{"DataManager.OnDataLoaded"};
  static inline EventSystem::UniEvent<> OnDataChanged{"DataManager.OnDataChanged"};

  // The world's data folder followed by "Saves"; other stored files of the player live there too.
  std::filesystem::path dataFolder() const;
  static std::filesystem::path SavesFolder(const engine::DataFolder& data);

  // Makes the saved record PlayerData's instance, or the defaults when there is no save file. A file that
  // cannot be read, is larger than a record could be or is not a valid record is kept beside as
  // PlayerData.json.bad, with one log line. Temporary files of saves that were cut short are removed first.
  void LoadData();
  // Replaces the save file with the record in use, atomically; a failure goes to the data folder, which logs the
  // first and keeps it for the end of the run.
  void SaveData();

  void OnCreated() override { LoadData(); }
  void OnFirstFrame() override { OnDataLoaded.Pub(); }
  void OnAppPause(bool) override { SaveData(); }
  void OnAppQuit() override { SaveData(); }
};

}  // namespace Client::Scripts::Managers
