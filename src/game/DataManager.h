#pragma once
// Reads the stored progress when it is created, announces it before its first frame, and writes it back on
// every application pause or resume and on quit. Exactly one lives in the start scene.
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

  static inline EventSystem::UniEvent<> OnDataLoaded{"DataManager.OnDataLoaded"};
  static inline EventSystem::UniEvent<> OnDataChanged{"DataManager.OnDataChanged"};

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
