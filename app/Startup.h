#pragma once
#include <string>

#include "app/Headless.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"

// The scene every run starts from, relative to the content folder.
inline constexpr const char* kStartScene = "scenes/start.json";

// What every run does before its first frame: seeds the shared generator, sets the data and content folders and the
// screen size in pixels, and builds the start scene, showing its debug panel when the options ask for it. False
// with `error` set when the start scene cannot be loaded.
bool StartGame(engine::World& world, const RunOptions& options, engine::Vec2 screen, std::string& error);

// Reads the input script of `options` (none: an empty script) into `script`; false with `error` set when the file
// cannot be read or does not parse.
bool LoadInputScript(const RunOptions& options, engine::InputScript& script, std::string& error);
