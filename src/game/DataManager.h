#pragma once
// Reads the stored progress when it is created, announces it before its first frame, and writes it back on
// every application pause or resume, on quit and on request. The progress is two files: PlayerData's (the level
// and the money) and ProgressData's (stars, the furthest level, looks). Exactly one lives in the start scene.
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/DataFolder.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts::Managers {

class DataManager : public engine::Component {
  ENGINE_COMPONENT(DataManager)

 public:
  static constexpr const char* kFileName = "PlayerData.json";
  static constexpr const char* kProgressFileName = "Progress.json";

  static inline EventSystem::UniEvent<> OnDataLoaded{"DataManager.OnDataLoaded"};
  static inline EventSystem::UniEvent<> OnDataChanged{"DataManager.OnDataChanged"};
  // Writes both files now, as a pause does (a win banks its reward at once).
  static inline EventSystem::UniEvent<> SaveRequest{"DataManager.SaveRequest"};

  // The world's data folder followed by "Saves"; other stored files of the player live there too.
  static std::filesystem::path SavesFolder(const engine::DataFolder& data);

  // Reads the stored file `name` of the Saves folder into `read`, which answers whether the text is valid. A file
  // that cannot be read, is larger than `limit` or is not valid is kept beside as NAME.bad, with one log line.
  // Temporary files of saves that were cut short are removed first. False unless the file was read and valid.
  static bool ReadSave(const engine::DataFolder& data, const char* name, std::size_t limit,
                       const std::function<bool(std::string_view)>& read);
  // Replaces the stored file `name` of the Saves folder with `text`, atomically; a failure goes to the data
  // folder, which logs the first and keeps it for the end of the run.
  static void WriteSave(engine::DataFolder& data, const char* name, std::string_view text);

  // Makes the saved records PlayerData's and ProgressData's instances, or the defaults where a file is missing. A
  // file that cannot be read, is larger than a record could be or is not a valid record is kept beside with
  // ".bad" added to its name, with one log line. Temporary files of saves that were cut short are removed first.
  void LoadData();
  // Replaces both files with the records in use, atomically; a failure goes to the data folder, which logs the
  // first and keeps it for the end of the run.
  void SaveData();

  // Loads, and listens to SaveRequest.
  void OnCreated() override;
  void OnFirstFrame() override { OnDataLoaded.Pub(); }
  void OnAppPause(bool) override { SaveData(); }
  void OnAppQuit() override { SaveData(); }
};

}  // namespace Client::Scripts::Managers
