#pragma once
// A window with an OpenGL 3.3 core context, current on the calling thread while the display exists.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

struct SDL_Window;

namespace engine {

struct DisplaySettings {
  std::string title = "Cellbreak";
  int width = 540;  // window size in screen points
  int height = 960;
  bool resizable = true;
  bool vsync = true;  // a driver that refuses it is not an error
};

// A window position in screen points (origin top left, Y down) as a pointer position in pixels (origin bottom
// left, Y up), at the centre of the point; the one place where window Y is flipped.
Vec2 WindowToPointer(Vec2 point, Vec2 windowPoints, Vec2 pixels);
// A touch position as a fraction of the window (origin top left) as a pointer position in pixels.
Vec2 TouchToPointer(Vec2 fraction, Vec2 pixels);

class Display {
 public:
  // Opens the window and its context; null with `error` set when there is no video or no GL 3.3.
  static std::unique_ptr<Display> Open(const DisplaySettings& settings, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Window* Window() const { return window_; }
  // The window's size in screen points (mouse coordinates) and in pixels (what is drawn).
  Vec2 WindowSize() const;
  Vec2 PixelSize() const;

  // The back buffer as drawn so far this frame; read it before Present.
  Picture ReadBackBuffer() const;
  void Present();

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
