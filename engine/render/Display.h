#pragma once
// A window with an OpenGL 3.3 core or an OpenGL ES 3.0 context, current on the calling thread while the display
// exists. The renderer draws the same way on both.
#include <epoxy/gl.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Status.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/Picture.h"

struct SDL_Window;

namespace engine {

// Which kind of OpenGL the display asks for.
enum class GlApi : std::uint8_t {
  Automatic,  // desktop OpenGL 3.3 core, else OpenGL ES 3.0
  Desktop,    // OpenGL 3.3 core only
  Es,         // OpenGL ES 3.0 only
};

struct DisplaySettings {
  std::string title = "Cellbreak";
  int width = 540;  // window size in screen points
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;  // the whole screen at the desktop's resolution
  bool vsync = true;  // a driver that refuses it is not an error
  GlApi api = GlApi::Automatic;
  bool maximized = false;  // as large as the shell lets a window be (a phone's shell makes every window so)
  Insets safeArea{};       // in screen points: the edges hidden by a notch or rounded corners, kept clear
};

class Display {
 public:
  // Opens the window and its context, anti-aliased where the driver offers it; fails when there is no video or
  // no context of the kinds `settings.api` allows.
  static Result<std::unique_ptr<Display>> Open(const DisplaySettings& settings);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Window* Window() const { return window_; }
  // The kind of OpenGL the context is: Desktop or Es.
  GlApi Api() const { return api_; }
  // Samples per pixel of the window's anti-aliasing; 0 without.
  int Samples() const;
  // The window's size in screen points (mouse coordinates) and in pixels (what is drawn).
  Vec2 WindowSize() const;
  Vec2 PixelSize() const;
  // The safe area's insets in whole pixels.
  Insets SafeArea() const;
  // The part of the window the game is drawn in, in pixels, clear of the safe area's insets; the rest is filled
  // around it.
  ScreenRect PlayArea() const;

  bool Fullscreen() const;
  void SetFullscreen(bool on);
  // The picture the desktop shows for the window.
  void SetIcon(const Picture& icon);

  // The back buffer as drawn so far this frame; read it before Present.
  Picture ReadBackBuffer() const;
  // Shows the frame; waits while more than kFramesInFlight earlier frames are still being drawn, so that a run
  // faster than the GPU (no vertical sync, a driver whose swap does not wait) cannot queue up frames without end.
  void Present();
  static constexpr std::size_t kFramesInFlight = 2;
  // Frames presented whose drawing has not been seen to finish.
  std::size_t FramesInFlight() const { return inFlight_.size(); }
  // Waits until the GPU has drawn everything asked of it, so that a measured frame includes its drawing.
  void Finish();

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi api_ = GlApi::Desktop;
  Insets safeArea_;  // in screen points
  // One fence per presented frame, oldest first; those left go with the context, which may already be gone (and
  // no longer current) when the display is destroyed.
  std::deque<GLsync> inFlight_;
};

}  // namespace engine
