#pragma once
// The player's progress beyond the level to play and the money (PlayerData): the furthest level reached, the
// place in the sequence that a replay from the level map leaves alone, the best stars of every level won, and the
// looks bought and worn. One record is in use at a time (Instance); its own file lives beside the save file, and
// every write through the statics is announced on DataManager::OnDataChanged, but for Reach, which goes with the
// level manager's announced write of PlayerData::Level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/UniEvent.h"

namespace Client::Scripts {

struct ProgressData {
  static constexpr int kMaxStars = 3;

  // The outcome of a purchase.
  enum class Purchase { Bought, AlreadyOwned, NotEnoughMoney };

  int furthest = 1;                 // the furthest level reached, from 1
  int place = 0;                    // the level of the sequence played last, from 1; 0 until one is known
  std::vector<int> stars;           // the best stars of level n at n - 1; 0 for a level not won
  std::vector<std::string> owned;   // the looks bought, in order of purchase
  std::string worn;                 // the look worn; empty for the free one

  // A level won with these stars (level, stars), and a look bought (look, price).
  static inline EventSystem::UniEvent<int, int> OnStarsEarned{"ProgressData.OnStarsEarned"};
  static inline EventSystem::UniEvent<std::string, int> OnLookBought{"ProgressData.OnLookBought"};

  // The record in use; null until DataManager has loaded one.
  static ProgressData* Instance();
  static void Instance(const ProgressData& record);

  // 1 to 3 stars for a win in which `escaped` prisoners got out of a level that gives three for `forAllStars`:
  // 3 from that many up, 2 from half of it up, otherwise 1.
  static int StarsFor(int escaped, int forAllStars);

  static int Furthest();
  // The sequence's level; PlayerData::Level() until one has been stored.
  static int Place();
  // A level of the sequence is loaded: it becomes the place, and the furthest when beyond it. Not announced.
  static void Reach(int level);
  // A level may now be played: it becomes the furthest when beyond it.
  static void Unlock(int level);
  // The best stars of `level`; 0 when it has not been won.
  static int Stars(int level);
  // Keeps `stars` as the best of `level` when they beat it, then publishes OnStarsEarned.
  static void Earn(int level, int stars);

  static bool Owns(std::string_view look);
  static const std::string& Worn();
  // Wears `look` when it is owned or is the free one (empty); anything else is ignored.
  static void Wear(std::string_view look);
  // Buys `look` for `price` out of PlayerData's money, unless it is owned already or the money is short; a bought
  // look is owned at once (OnLookBought is published), not worn.
  static Purchase Buy(std::string_view look, int price);

  // The progress file's text: {"furthest":F,"place":P,"stars":[...],"owned":[...],"worn":W}.
  std::string ToJson() const;
  // A record from progress-file text of any layout: missing members keep their defaults, unknown members are
  // ignored. None when the text is not a JSON object or a member has the wrong type or an impossible value.
  static std::optional<ProgressData> FromJson(std::string_view text);

  friend bool operator==(const ProgressData&, const ProgressData&) = default;
};

}  // namespace Client::Scripts
