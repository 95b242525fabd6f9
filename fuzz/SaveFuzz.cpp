// The stored files' readers on arbitrary text (the save file, the progress file, the settings file, the hints
// shown): a record or none, never a crash; a record one reads writes back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"
#include "src/services/AudioManager.h"
#include "src/ui/FirstTimeHints.h"

namespace {

template <class Record>
void ReadsBackWhatItWrites(std::string_view text) {
  const auto record = Record::FromJson(text);
  if (record && Record::FromJson(record->ToJson()) != record) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Client::Scripts::UI::FirstTimeHints;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadsBackWhatItWrites<Client::Scripts::PlayerData>(text);
  ReadsBackWhatItWrites<Client::Scripts::ProgressData>(text);
  ReadsBackWhatItWrites<Client::Scripts::Managers::Settings>(text);
  const auto shown = FirstTimeHints::FromJson(text);
  if (shown && FirstTimeHints::FromJson(FirstTimeHints::ToJson(*shown)) != shown) std::abort();
  return 0;
}
