#pragma once
// The stored progress: the number of the level to play and the money owned. One record is in use at a time
// (Instance); the static Level and Money reach it and announce every write on DataManager.OnDataChanged.
#include <optional>
#include <string>
#include <string_view>

namespace Client::Scripts {

struct PlayerData {
  int level = 1;  // from 1
  int money = 0;

  // The record in use; null until DataManager has loaded one.
  static PlayerData* Instance();
  static void Instance(const PlayerData& record);
  static void Init(const PlayerData& record) { Instance(record); }

  // Instance()->level; with no record loaded yet, the default level (a write then starts a record).
  static int Level();
  // Sets Instance()->level, then publishes DataManager.OnDataChanged (also when the value is unchanged).
  static void Level(int value);
  static int Money();
  static void Money(int value);

  // The save-file text, {"level":L,"money":M}.
  std::string ToJson() const;
  // A record from save-file text of any layout: missing members keep their defaults, other members are ignored.
  // None when the text is not a JSON object or a member is not a 32-bit integer.
  static std::optional<PlayerData> FromJson(std::string_view text);

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace Client::Scripts
