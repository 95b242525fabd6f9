/*
 * Plays the game without a window at a fixed time step. The input script and the trace are settled
 * before the world exists, so a failure there ends the run early. After the loop the dump is
 * written while the scene is still live, then AppQuit and FinishRun close the run in that order.
 */
#include "app/Headless.h"

#include <optional>

#include "app/Failure.h"
#include "app/LevelWatch.h"
#include "app/SceneDump.h"
#include "app/Startup.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Services.h"
#include "src/ui/PauseOverlay.h"

namespace cellbreak {

namespace {
constexpr float kFrameTime = 1.f / 60.f;
constexpr std::int64_t kFramesAfterScript = 600;  // time to see what the script's last event led to
}  // namespace

int RunHeadless(const RunOptions& o) {
  engine::InputScript script;
  if (engine::Status loaded = LoadInputScript(o, script); !loaded) return Fail(loaded);
  if (engine::Status opened = OpenTrace(o); !opened) return Fail(opened);

  engine::World world;
  engine::CreateServices(world);
  const engine::Vec2 screen{static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
  if (const auto failures = StartGame(world, o, screen); !failures.empty()) return Fail(failures);

  // A last event at frame 300 gives 300 + 600 = 900 frames; a script without events falls back to
  // o.frames.
  const std::int64_t frames = o.untilScriptEnds && !script.Events().empty()
                                  ? script.LastFrame() + kFramesAfterScript
                                  : o.frames;
  std::optional<LevelWatch> watch;
  // Needs the started game: the watch looks for the LevelManager among the world's components.
  if (o.watch) watch.emplace(world);
  for (std::int64_t frame = 1; frame <= frames; ++frame) {
    if (!script.ApplyBefore(frame, world)) break;
    world.Frame(kFrameTime);
    if (Client::Scripts::UI::PauseOverlay::IsQuitRequested.Value()) break;
    if (watch) watch->AfterFrame();
  }
  int code = 0;
  if (o.dump)
    if (engine::Status dumped = WriteSceneDump(world, *o.dump); !dumped) code = Fail(dumped);
  world.AppQuit();
  const int finished = FinishRun(world);
  // A failed dump still lets the run finish, and its code wins.
  return code ? code : finished;
}

}  // namespace cellbreak
