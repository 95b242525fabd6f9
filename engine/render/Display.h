#pragma once
// A window with an OpenGL 3.3 core context, current on the calling thread while the display exists.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Status.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/Picture.h"

struct SDL_Window;

namespace engine {

struct DisplaySettings {
  std::string title = "Cellbreak";
  int width = 540;  // window size in screen points
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;  // the whole screen at the desktop's resolution
  bool vsync = true;  // a driver that refuses it is not an error
};

class Display {
 public:
  // Opens the window and its context; fails when there is no video or no GL 3.3.
  static Result<std::unique_ptr<Display>> Open(const DisplaySettings& settings);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Window* Window() const { return window_; }
  // The window's size in screen points (mouse coordinates) and in pixels (what is drawn).
  Vec2 WindowSize() const;
  Vec2 PixelSize() const;
  // The part of the window the game is drawn in, in pixels; the rest is filled around it.
  ScreenRect PlayArea() const;

  bool Fullscreen() const;
  void SetFullscreen(bool on);
  // The picture the desktop shows for the window.
  void SetIcon(const Picture& icon);

  // The back buffer as drawn so far this frame; read it before Present.
  Picture ReadBackBuffer() const;
  void Present();
  // Waits until the GPU has drawn everything asked of it, so that a measured frame includes its drawing.
  void Finish();

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
