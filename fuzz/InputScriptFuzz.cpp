// The input-script parser on arbitrary text, then the first frames of what it parsed applied to a pointer.
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::InputScript script;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), 120)) return 0;
  engine::World world;
  engine::CreateServices(world);
  for (std::int64_t frame = 1; frame <= 120 && script.ApplyBefore(frame, world); ++frame) world.Frame(1.f / 60.f);
  return 0;
}
