/*
 * Opens an SDL window with an OpenGL context and wraps its size, fullscreen state, icon and buffer
 * swap. Open builds the object step by step, and the destructor copes with a partly built one, so
 * each early return cleans up after itself. Sizes come in two units: window points for the mouse
 * and pixels for drawing, and the play area and the read-back both derive from the pixel size. A
 * frame is drawn, read back if wanted, and then presented.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace engine {

Result<std::unique_ptr<Display>> Display::Open(const DisplaySettings& s) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Status::Failure("no video", "", SDL_GetError());
  }
  // Created only once the video subsystem is up, because the destructor shuts that subsystem down;
  // from here on every failure return releases what was made so far.
  std::unique_ptr<Display> d(new Display);
  // SDL applies these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (s.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                      (s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A fullscreen window starts at the desktop's size: without a window manager nobody else would resize it.
  int width = s.width, height = s.height;
  // If the desktop mode cannot be read, the requested size stays in use.
  if (SDL_DisplayMode desktop{}; s.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    width = desktop.w;
    height = desktop.h;
  }
  d->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!d->window_) {
    // Some drivers offer no multisampled visual: try once without.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    d->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  }
  if (!d->window_) {
    return Status::Failure("cannot open a window", "", SDL_GetError());
  }
  // Creating the context also makes it current, which the version query below depends on.
  d->context_ = SDL_GL_CreateContext(d->window_);
  if (!d->context_) {
    return Status::Failure("no OpenGL 3.3 core context", "", SDL_GetError());
  }
  // The version is encoded as ten times the major number plus the minor: 3.3 gives 33 and 4.1
  // gives 41.
  if (epoxy_gl_version() < 33) {
    return Status::Failure("OpenGL 3.3 or later is needed");
  }
  if (s.vsync) SDL_GL_SetSwapInterval(1);
  return d;
}

// The context goes before its window, and the subsystem last. Either pointer may be null when Open
// gave up early.
Display::~Display() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Display::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// On a high-DPI screen this exceeds WindowSize: a 540 by 960 window at scale 2 has 1080 by 1920
// pixels.
Vec2 Display::PixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

ScreenRect Display::PlayArea() const { return engine::PlayArea(PixelSize()); }

// The desktop-fullscreen flag includes this bit, so the test holds for that mode too.
bool Display::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Display::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Display::SetIcon(const Picture& icon) {
  // The surface only borrows the pixels for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  // The icon is optional: without a surface the window keeps the one it has.
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

Picture Display::ReadBackBuffer() const {
  const Vec2 size = PixelSize();
  Picture p{static_cast<int>(size.x), static_cast<int>(size.y), {}};
  p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, as the row size of width * 4 below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // GL's rows start at the bottom.
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
  // row 2 stays put.
  for (int y = 0; y < p.height / 2; ++y) {
    std::uint8_t* a = &p.rgba[y * row];
    std::uint8_t* b = &p.rgba[(p.height - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window is opaque
  return p;
}

void Display::Present() { SDL_GL_SwapWindow(window_); }

void Display::Finish() { glFinish(); }

}  // namespace engine
