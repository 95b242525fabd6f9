#pragma once
#include <vector>

#include "app/Headless.h"
#include "engine/core/Math.h"
#include "engine/core/Status.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "src/game/StartScene.h"

namespace cellbreak {

using Client::Scripts::kStartScene;

// What every run does before its first frame: checks the content folder as `check` does, seeds the shared
// generator, sets the data folder and the screen size in pixels, and builds the start scene, showing its debug
// panel when the options ask for it. Returns every error `check` would print, or what keeps the scene from
// starting; nothing when it runs.
std::vector<engine::Status> StartGame(engine::World& world, const RunOptions& options, engine::Vec2 screen);

// Reads the input script of `options` (none: an empty script) into `script`.
engine::Status LoadInputScript(const RunOptions& options, engine::InputScript& script);

// Opens the run trace of `options`, when it asks for one.
engine::Status OpenTrace(const RunOptions& options);

// Ends a run whose world has quit: closes the trace; returns 0, or kCannotStartExitCode with one line when the
// trace or what the game keeps in the data folder could not be written.
int FinishRun(engine::World& world);

}  // namespace cellbreak
