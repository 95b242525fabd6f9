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

}  // namespace

fs::path DataManager::SavesFolder(const engine::DataFolder& data) { return data.Path() / "Saves"; }

bool DataManager::ReadSave(const engine::DataFolder& data, const char* name, std::size_t limit,
                           const std::function<bool(std::string_view)>& read) {
  const fs::path file = SavesFolder(data) / name;
  std::error_code ec;
  engine::RemoveStaleTemporaries(file);
  if (!fs::exists(file, ec)) return false;
  const std::optional<std::string> text = engine::ReadFile(file, limit);
  if (text && read(*text)) return true;
  KeepAside(file);
  return false;
}

void DataManager::WriteSave(engine::DataFolder& data, const char* name, std::string_view text) {
  const fs::path folder = SavesFolder(data);
  engine::Status status = engine::CreateDirectories(folder);
  if (status) status = engine::WriteFileAtomic(folder / name, text);
  if (!status) data.ReportWriteFailure(status);
}

namespace {

// The record stored in the Saves folder's `name`, or the defaults when there is none or it is unusable.
template <class Record>
Record Load(const engine::DataFolder& data, const char* name) {
  std::optional<Record> record;
  DataManager::ReadSave(data, name, kMaxSaveBytes, [&](std::string_view text) {
    record = Record::FromJson(text);
    return record.has_value();
  });
  return record.value_or(Record{});
}

}  // namespace

void DataManager::OnCreated() {
  LoadData();
  SaveRequest.Sub(this, &DataManager::SaveData);
}

void DataManager::LoadData() {
  const engine::DataFolder& data = GetWorld().Get<engine::DataFolder>();
  PlayerData::Init(Load<PlayerData>(data, kFileName));
  ProgressData::Instance(Load<ProgressData>(data, kProgressFileName));
}

void DataManager::SaveData() {
  engine::DataFolder& data = GetWorld().Get<engine::DataFolder>();
  WriteSave(data, kFileName, PlayerData::Instance()->ToJson());
  WriteSave(data, kProgressFileName, ProgressData::Instance()->ToJson());
}

}  // namespace Client::Scripts::Managers
