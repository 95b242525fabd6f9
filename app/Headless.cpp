#include "app/Headless.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;
constexpr const char* kStartScene = "scenes/start.json";

int Fail(const std::string& message) {
  std::fprintf(stderr, "cellbreak: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunHeadless(const RunOptions& o) {
  engine::InputScript script;
  if (o.input) {
    std::ifstream in(*o.input);
    if (!in) return Fail("cannot read input script " + o.input->string());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!script.Parse(text.str(), error)) return Fail(o.input->string() + ": " + error);
  }
  if (o.trace && !engine::Trace::Open(o.trace->string())) return Fail("cannot write trace " + o.trace->string());
  if (o.seed) engine::Random::Seed(*o.seed);

  engine::World world;
  if (o.dataDir) world.Get<engine::DataFolder>().SetPath(*o.dataDir);
  world.Get<engine::Pointer>().SetScreenSize({static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});
  auto& content = world.Get<engine::Content>();
  content.SetRoot(o.content);
  std::vector<engine::ContentError> errors;
  auto scene = content.LoadTemplate(kStartScene, errors);
  if (!scene) return Fail(errors.empty() ? std::string("cannot load ") + kStartScene : errors.front().ToString());
  engine::Instantiate(world, *scene);

  for (std::int64_t frame = 1; frame <= o.frames; ++frame) {
    if (!script.ApplyBefore(frame, world)) break;
    world.Frame(kFrameTime);
  }
  world.AppQuit();
  engine::Trace::Close();
  return 0;
}
