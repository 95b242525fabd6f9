// The input-script parser on arbitrary text, every line of it, then what it parsed streamed to a pointer: the first
// frames one by one, then each frame where an event starts or a drag ends, however far, up to the last frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Services.h"

namespace {
constexpr std::int64_t kFramesOneByOne = 120;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::InputScript script;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const std::int64_t last = script.LastFrame();
  if (last < 0 || last > engine::InputScript::kMaxFrame) std::abort();

  std::vector<std::int64_t> frames;
  for (std::int64_t frame = 1; frame <= std::min(last, kFramesOneByOne); ++frame) frames.push_back(frame);
  for (const engine::InputEvent& e : script.Events()) {
    if (e.frame < 1 || e.frame > last) std::abort();
    frames.push_back(e.frame);
    if (e.kind == engine::InputEvent::Kind::Drag) {
      frames.push_back(e.frame + e.frames);
      frames.push_back(e.frame + e.frames + 1);
    }
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());

  engine::World world;
  engine::CreateServices(world);
  for (std::int64_t frame : frames) {
    if (!script.ApplyBefore(frame, world)) break;
    world.Frame(1.f / 60.f);
  }
  return 0;
}
