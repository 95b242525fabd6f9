#include "src/game/PlayerData.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/StaticReset.h"
#include "src/game/DataManager.h"

namespace Client::Scripts {

namespace {

std::optional<PlayerData> instance;
const bool resetRegistered [[maybe_unused]] = engine::StaticReset::Register([] { instance.reset(); });

// Reads member `name` into `out` when present; false when it is there but not a 32-bit integer.
bool ReadInt(const nlohmann::json& object, const char* name, int& out) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
  } else {
    const std::int64_t v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  }
  out = it->get<int>();
  return true;
}

// Before any record is loaded (a scene without a DataManager) the defaults are read and a write starts a record.
PlayerData& Record() { return instance ? *instance : instance.emplace(); }

}  // namespace

PlayerData* PlayerData::Instance() { return instance ? &*instance : nullptr; }

void PlayerData::Instance(const PlayerData& record) { instance = record; }

int PlayerData::Level() { return Record().level; }

void PlayerData::Level(int value) {
  Record().level = value;
  Managers::DataManager::OnDataChanged.Pub();
}

int PlayerData::Money() { return Record().money; }

void PlayerData::Money(int value) {
  Record().money = value;
  Managers::DataManager::OnDataChanged.Pub();
}

std::string PlayerData::ToJson() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["money"] = money;
  return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  PlayerData record;
  if (!ReadInt(j, "level", record.level) || !ReadInt(j, "money", record.money)) return std::nullopt;
  return record;
}

}  // namespace Client::Scripts
