#pragma once
// The kinds of OpenGL that the renderer's tests draw with, one test of each per kind, on SDL's offscreen driver
// unless the environment names another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Display.h"

namespace rendertest {

inline const engine::GlApi kGlApis[] = {engine::GlApi::Desktop, engine::GlApi::Es};

inline std::string GlApiName(const testing::TestParamInfo<engine::GlApi>& info) {
  return info.param == engine::GlApi::Es ? "Es" : "Desktop";
}

// A window of `width` x `height` points with a context of `api`, or why there is none.
inline engine::Result<std::unique_ptr<engine::Display>> OpenDisplay(const char* title, int width, int height,
                                                                    engine::GlApi api) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DisplaySettings settings;
  settings.title = title;
  settings.width = width;
  settings.height = height;
  settings.resizable = false;
  settings.vsync = false;
  settings.api = api;
  return engine::Display::Open(settings);
}

}  // namespace rendertest
