#include "app/Window.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Startup.h"
#include "engine/audio/Audio.h"
#include "engine/audio_sdl/Speakers.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Services.h"

namespace {

constexpr float kFixedFrame = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (a window drag, a breakpoint) counts as this much time at most

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "cellbreak: %s\n", message.c_str());
  return code;
}

// Feeds mouse button 0 and the first finger to the pointer, in pixels from the bottom left.
class PointerFeed {
 public:
  PointerFeed(engine::Pointer& pointer, const engine::Display& display) : pointer_(pointer), display_(display) {}

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer_.Press(FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) pointer_.MoveTo(FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pointer_.Release();
        break;
      case SDL_FINGERDOWN:
        if (!fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          pointer_.Press(FromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && finger_ == e.tfinger.fingerId) pointer_.MoveTo(FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && finger_ == e.tfinger.fingerId) {
          fingerDown_ = false;
          pointer_.Release();
        }
        break;
    }
  }

  // Lets go of the pointer (the window lost the finger or the mouse).
  void Cancel() {
    fingerDown_ = false;
    pointer_.Release();
  }

 private:
  engine::Vec2 FromWindow(int x, int y) const {
    return engine::WindowToPointer({static_cast<float>(x), static_cast<float>(y)}, display_.WindowSize(),
                                   display_.PixelSize());
  }
  engine::Vec2 FromTouch(float x, float y) const { return engine::TouchToPointer({x, y}, display_.PixelSize()); }

  engine::Pointer& pointer_;
  const engine::Display& display_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;  // the finger that drives the pointer while fingerDown_
};

// The first free screenshot-NNNN.png in the data folder.
std::filesystem::path NextScreenshot(const std::filesystem::path& folder) {
  for (int n = 1;; ++n) {
    auto file = folder / fmt::format("screenshot-{:04}.png", n);
    if (!std::filesystem::exists(file)) return file;
  }
}

bool WriteScreenshot(const engine::Display& display, const std::filesystem::path& file) {
  std::string error;
  if (!engine::SavePng(display.ReadBackBuffer(), file, error)) {
    std::fprintf(stderr, "cellbreak: screenshot not written: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Runs the game in `display` until it quits; returns the exit code.
int Play(engine::Display& display, const RunOptions& o, const WindowOptions& w, engine::InputScript& script) {
  engine::World world;
  engine::CreateServices(world);
  engine::ConnectSpeakers(world.Get<engine::Audio>());
  std::string error;
  if (!world.Get<engine::Renderer>().Attach(display, error)) return Fail(2, error);
  auto& pointer = world.Get<engine::Pointer>();
  if (!StartGame(world, o, display.PixelSize(), error)) return Fail(2, error);

  PointerFeed feed(pointer, display);
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  // Without a working vertical sync the loop would spin; with it, frames take this long anyway.
  const double shortestFrame = 1.0 / refresh - 0.002;
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool focused = true, minimized = false, paused = false, quit = false, shoot = false;
  int code = 0;

  for (std::int64_t frame = 0; !quit;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) quit = true;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) shoot = true;
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
          case SDL_WINDOWEVENT_RESTORED: minimized = false; break;
        }
      }
      feed.Handle(e);
    }
    if (!w.screenshot && (!focused || minimized) != paused) {
      paused = !paused;
      if (paused) feed.Cancel();
      world.AppPause(paused);
      last = SDL_GetPerformanceCounter();  // time spent away is not played
    }
    if (quit) break;
    if (minimized) {
      // Nothing is on screen: wait for the window to come back instead of running frames.
      SDL_WaitEvent(nullptr);
      continue;
    }

    pointer.SetScreenSize(display.PixelSize());
    Uint64 now = SDL_GetPerformanceCounter();
    if (!w.screenshot && (now - last) / ticks < shortestFrame) {
      SDL_Delay(static_cast<Uint32>((shortestFrame - (now - last) / ticks) * 1000.0));
      now = SDL_GetPerformanceCounter();
    }
    if (!script.ApplyBefore(frame + 1, world)) break;
    const float delta = w.screenshot ? kFixedFrame : std::min(static_cast<float>((now - last) / ticks), kLongestFrame);
    last = now;
    world.Frame(delta);
    ++frame;

    if (w.screenshot && frame >= w.frames) {
      if (!WriteScreenshot(display, *w.screenshot)) code = 2;
      quit = true;
    }
    if (shoot) {
      shoot = false;
      const auto folder = world.Get<engine::DataFolder>().Path();
      if (auto made = engine::CreateDirectories(folder); !made) {
        std::fprintf(stderr, "cellbreak: screenshot not written: %s\n", made.error.c_str());
      } else if (const auto file = NextScreenshot(folder); WriteScreenshot(display, file)) {
        engine::Log::Write("screenshot " + file.string());
      }
    }
    display.Present();
  }
  world.AppQuit();
  return code;
}

}  // namespace

int RunWindowed(const RunOptions& o, const WindowOptions& w) {
  engine::InputScript script;
  if (std::string error; !LoadInputScript(o, script, error)) return Fail(2, error);
  if (o.trace && !engine::Trace::Open(o.trace->string())) return Fail(2, "cannot write trace " + o.trace->string());
  // Fingers arrive as touch events; mouse events made up from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return Fail(kNoWindowExitCode, SDL_GetError());
  std::string error;
  engine::DisplaySettings settings;
  settings.width = w.width;
  settings.height = w.height;
  settings.vsync = !w.screenshot;
  int code = kNoWindowExitCode;
  if (auto display = engine::Display::Open(settings, error)) {
    code = Play(*display, o, w, script);
  } else {
    Fail(code, error);
  }
  SDL_Quit();
  engine::Trace::Close();
  return code;
}
