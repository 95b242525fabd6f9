#include "src/game/DataManager.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"

namespace Client::Scripts::Managers {

namespace fs = std::filesystem;

ENGINE_REGISTER_COMPONENT(DataManager);

namespace {

// A record is a few numbers and names; anything much larger is not one, and is not read into memory.
constexpr std::size_t kMaxSaveBytes = 1u << 20;

// Moves an unusable save file (or whatever stands in its place) aside, replacing an older one kept there.
void KeepAside(const fs::path& file) {
  fs::path bad = file;
  bad += ".bad";
  std::error_code ec;
  fs::remove_all(bad, ec);
  fs::rename(file, bad, ec);
  engine::Log::Write("DataManager: " + file.filename().string() + " is not a valid save; " +
                     (ec ? "it could not be moved aside (" + ec.message() + ")" : "kept as " + bad.filename().string()) +
                     "; using the defaults");
}

// The record stored in `file`, or the defaults when there is none; an unusable file is kept aside.
template <class Record>
Record Load(const fs::path& file) {
  std::error_code ec;
  std::optional<Record> record;
  engine::RemoveStaleTemporaries(file);
  if (fs::exists(file, ec)) {
    if (std::optional<std::string> text = engine::ReadFile(file, kMaxSaveBytes)) record = Record::FromJson(*text);
    if (!record) KeepAside(file);
  }
  return record.value_or(Record{});
}

}  // namespace

fs::path DataManager::SavesFolder(const engine::DataFolder& data) { return data.Path() / "Saves"; }

fs::path DataManager::dataFolder() const { return SavesFolder(GetWorld().Get<engine::DataFolder>()); }

void DataManager::OnCreated() {
  LoadData();
  SaveRequest.Sub(this, &DataManager::SaveData);
}

void DataManager::LoadData() {
  PlayerData::Init(Load<PlayerData>(dataFolder() / kFileName));
  ProgressData::Instance(Load<ProgressData>(dataFolder() / kProgressFileName));
}

void DataManager::SaveData() {
  const fs::path folder = dataFolder();
  engine::Status status = engine::CreateDirectories(folder);
  if (status) status = engine::WriteFileAtomic(folder / kFileName, PlayerData::Instance()->ToJson());
  if (status) status = engine::WriteFileAtomic(folder / kProgressFileName, ProgressData::Instance()->ToJson());
  if (!status) GetWorld().Get<engine::DataFolder>().ReportWriteFailure(status);
}

}  // namespace Client::Scripts::Managers
