// The save-file reader on arbitrary text: a record or none, never a crash; a record it reads writes back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/game/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = Client::Scripts::PlayerData::FromJson(text);
  if (record && Client::Scripts::PlayerData::FromJson(record->ToJson()) != record) std::abort();
  return 0;
}
