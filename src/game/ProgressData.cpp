/*
 * Keeps a single in-memory progress record and turns it into JSON text and back. The static
 * methods reach it through Record(), which creates a default record on first use, so they work
 * before anything is loaded. Writes alter the record in place and then publish the change, apart
 * from Reach; Buy also spends from PlayerData and lets that write do the publishing. FromJson
 * fills a separate record and refuses the whole text on the first bad member, so the record in use
 * stays as it was until Instance(record) replaces it.
 */
#include "src/game/ProgressData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/StaticReset.h"
#include "src/game/DataManager.h"
#include "src/game/PlayerData.h"

namespace Client::Scripts {

namespace {

std::optional<ProgressData> instance;
const bool resetRegistered [[maybe_unused]] = engine::StaticReset::Register([] { instance.reset(); });

// Before any record is loaded (a scene without a DataManager) the defaults are read and a write starts a record.
ProgressData& Record() { return instance ? *instance : instance.emplace(); }

void Changed() { Managers::DataManager::OnDataChanged.Pub(); }

// A level number of any stored list is kept small: a level list has tens of entries, not millions.
constexpr int kMaxLevel = 10000;

// The type test comes first because get would throw on a string or an object. An unsigned number
// too large for int64 turns negative in the conversion and so fails `least`.
bool IsLevel(const nlohmann::json& j, int least) {
  return j.is_number_integer() && j.get<std::int64_t>() >= least && j.get<std::int64_t>() <= kMaxLevel;
}

}  // namespace

ProgressData* ProgressData::Instance() { return instance ? &*instance : nullptr; }

void ProgressData::Instance(const ProgressData& record) { instance = record; }

int ProgressData::StarsFor(int escaped, int forAllStars) {
  if (escaped >= forAllStars) return kMaxStars;
  // Doubling avoids integer division, which would round half of an odd number down: for
  // forAllStars 5, 3 escaped give 6 >= 5 and two stars, while 2 give 4 and one star.
  return 2 * escaped >= forAllStars ? 2 : 1;
}

int ProgressData::Furthest() { return Record().furthest; }

int ProgressData::Place() { return Record().place > 0 ? Record().place : PlayerData::Level(); }

void ProgressData::Reach(int level) {
  Record().place = level;
  Record().furthest = std::max(Record().furthest, level);
}

void ProgressData::Unlock(int level) {
  Record().furthest = std::max(Record().furthest, level);
  Changed();
}

int ProgressData::Stars(int level) {
  const auto& stars = Record().stars;
  // The list reaches only as far as the highest level given stars, so a level past its end counts
  // as not won.
  return level >= 1 && level <= static_cast<int>(stars.size()) ? stars[level - 1] : 0;
}

void ProgressData::Earn(int level, int stars) {
  // Bounds the resize below and keeps the list within the size FromJson accepts.
  if (level < 1 || level > kMaxLevel) return;
  auto& best = Record().stars;
  // Skipped levels are filled with 0: Earn(3, 2) on an empty list leaves 0, 0, 2.
  if (static_cast<int>(best.size()) < level) best.resize(level, 0);
  best[level - 1] = std::max(best[level - 1], std::clamp(stars, 1, kMaxStars));
  Changed();
  // Listeners get the stars as passed in, even when an earlier, better result was kept.
  OnStarsEarned.Pub(level, stars);
}

bool ProgressData::Owns(std::string_view look) {
  const auto& owned = Record().owned;
  return look.empty() || std::find(owned.begin(), owned.end(), look) != owned.end();
}

const std::string& ProgressData::Worn() { return Record().worn; }

void ProgressData::Wear(std::string_view look) {
  if (!Owns(look)) return;
  Record().worn = look;
  Changed();
}

ProgressData::Purchase ProgressData::Buy(std::string_view look, int price) {
  if (Owns(look)) return Purchase::AlreadyOwned;
  if (price > PlayerData::Money()) return Purchase::NotEnoughMoney;
  // The look is added before the money is written, because that write publishes OnDataChanged for
  // both: a listener that saves then sees the look and the lower balance together.
  Record().owned.emplace_back(look);
  PlayerData::Money(PlayerData::Money() - price);
  OnLookBought.Pub(std::string(look), price);
  return Purchase::Bought;
}

std::string ProgressData::ToJson() const {
  nlohmann::ordered_json j;
  j["furthest"] = furthest;
  j["place"] = place;
  j["stars"] = stars;
  j["owned"] = owned;
  j["worn"] = worn;
  return j.dump();
}

std::optional<ProgressData> ProgressData::FromJson(std::string_view text) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and is refused by the next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  ProgressData record;
  if (auto it = j.find("furthest"); it != j.end()) {
    if (!IsLevel(*it, 1)) return std::nullopt;
    record.furthest = it->get<int>();
  }
  if (auto it = j.find("place"); it != j.end()) {
    if (!IsLevel(*it, 0)) return std::nullopt;
    record.place = it->get<int>();
  }
  if (auto it = j.find("stars"); it != j.end()) {
    if (!it->is_array() || it->size() > kMaxLevel) return std::nullopt;
    for (const auto& s : *it) {
      if (!s.is_number_integer() || s.get<std::int64_t>() < 0 || s.get<std::int64_t>() > kMaxStars)
        return std::nullopt;
      record.stars.push_back(s.get<int>());
    }
  }
  if (auto it = j.find("owned"); it != j.end()) {
    if (!it->is_array()) return std::nullopt;
    for (const auto& look : *it) {
      if (!look.is_string() || look.get<std::string>().empty()) return std::nullopt;
      record.owned.push_back(look.get<std::string>());
    }
  }
  // Has to follow the reading of `owned`, which it is checked against; the order of members in the
  // text does not matter, as each is looked up by name.
  if (auto it = j.find("worn"); it != j.end()) {
    if (!it->is_string()) return std::nullopt;
    record.worn = it->get<std::string>();
    if (!record.worn.empty() && std::find(record.owned.begin(), record.owned.end(), record.worn) == record.owned.end())
      return std::nullopt;
  }
  return record;
}

}  // namespace Client::Scripts
