// The save-file readers on arbitrary text: a record or none, never a crash; a record they read writes back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/game/PlayerData.h"
#include "src/ui/FirstTimeHints.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Client::Scripts::UI::FirstTimeHints;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = Client::Scripts::PlayerData::FromJson(text);
  if (record && Client::Scripts::PlayerData::FromJson(record->ToJson()) != record) std::abort();
  const auto shown = FirstTimeHints::FromJson(text);
  if (shown && FirstTimeHints::FromJson(FirstTimeHints::ToJson(*shown)) != shown) std::abort();
  return 0;
}
