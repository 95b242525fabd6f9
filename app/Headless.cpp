#include "app/Headless.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Startup.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;

int Fail(const std::string& message) {
  std::fprintf(stderr, "cellbreak: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunHeadless(const RunOptions& o) {
  engine::InputScript script;
  if (o.input) {
    std::ifstream in(*o.input);
    std::error_code ec;
    // A folder opens as a stream that reads nothing: it must not pass for an empty script.
    if (!in || std::filesystem::is_directory(*o.input, ec)) return Fail("cannot read input script " + o.input->string());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!script.Parse(text.str(), error, o.frames)) return Fail(o.input->string() + ": " + error);
  }
  if (o.trace && !engine::Trace::Open(o.trace->string())) return Fail("cannot write trace " + o.trace->string());

  engine::World world;
  std::string error;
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
