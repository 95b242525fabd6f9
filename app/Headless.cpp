#include "app/Headless.h"

#include <cstdio>

#include "app/Startup.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Services.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;

int Fail(const std::string& message) {
  std::fprintf(stderr, "cellbreak: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunHeadless(const RunOptions& o) {
  engine::InputScript script;
  std::string error;
  if (!LoadInputScript(o, script, error)) return Fail(error);
  if (o.trace && !engine::Trace::Open(o.trace->string())) return Fail("cannot write trace " + o.trace->string());

  engine::World world;
  engine::CreateServices(world);
  if (!StartGame(world, o, {static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)}, error))
    return Fail(error);

  for (std::int64_t frame = 1; frame <= o.frames; ++frame) {
    if (!script.ApplyBefore(frame, world)) break;
    world.Frame(kFrameTime);
  }
  world.AppQuit();
  engine::Trace::Close();
  return 0;
}
