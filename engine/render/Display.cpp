#include "engine/render/Display.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// One kind of context the display can ask for.
struct ContextKind {
  GlApi api;
  int major, minor, profile;
  const char* name;
};
constexpr ContextKind kDesktop{GlApi::Desktop, 3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "OpenGL 3.3 core"};
constexpr ContextKind kEs{GlApi::Es, 3, 0, SDL_GL_CONTEXT_PROFILE_ES, "OpenGL ES 3.0"};

// Whether the current context is of `kind` and new enough: a driver may hand out less than was asked.
bool Holds(const ContextKind& kind) {
  return epoxy_is_desktop_gl() == (kind.api == GlApi::Desktop) && epoxy_gl_version() >= kind.major * 10 + kind.minor;
}

}  // namespace

Result<std::unique_ptr<Display>> Display::Open(const DisplaySettings& s) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Status::Failure("no video", "", SDL_GetError());
  }
  std::unique_ptr<Display> d(new Display);
  d->safeArea_ = s.safeArea;
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (s.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                       (s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | (s.maximized ? SDL_WINDOW_MAXIMIZED : 0);
  // A fullscreen window starts at the desktop's size: without a window manager nobody else would resize it.
  int width = s.width, height = s.height;
  if (SDL_DisplayMode desktop{}; s.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    width = desktop.w;
    height = desktop.h;
  }
  std::vector<ContextKind> kinds;
  if (s.api != GlApi::Es) kinds.push_back(kDesktop);
  if (s.api != GlApi::Desktop) kinds.push_back(kEs);
  std::string tried, why;
  for (const ContextKind& kind : kinds) {
    tried += (tried.empty() ? "" : " or ") + std::string(kind.name);
    // The window is made for its kind of context (its visual or configuration), so each kind gets a window of its
    // own; and some drivers offer no multisampled one, so each is tried once more without.
    for (const int samples : {4, 0}) {
      SDL_GL_ResetAttributes();
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
      d->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    flags);
      if (d->window_) d->context_ = SDL_GL_CreateContext(d->window_);
      if (d->context_ && Holds(kind)) {
        d->api_ = kind.api;
        if (s.vsync) SDL_GL_SetSwapInterval(1);
        return d;
      }
      why = d->context_ ? std::string(kind.name) + " is too old here" : SDL_GetError();
      if (d->context_) SDL_GL_DeleteContext(d->context_);
      if (d->window_) SDL_DestroyWindow(d->window_);
      d->context_ = nullptr;
      d->window_ = nullptr;
    }
  }
  return Status::Failure("no window with " + tried, "", why);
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

int Display::Samples() const {
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  return samples;
}

Insets Display::SafeArea() const {
  const Vec2 points = WindowSize();
  if (points.x <= 0.f || points.y <= 0.f) return {};
  // Whole pixels, rounded outwards: the play area starts on a pixel and still keeps clear.
  const Vec2 scale = PixelSize() / points;
  return {std::ceil(safeArea_.top * scale.y), std::ceil(safeArea_.right * scale.x),
          std::ceil(safeArea_.bottom * scale.y), std::ceil(safeArea_.left * scale.x)};
}

ScreenRect Display::PlayArea() const { return engine::PlayArea(PixelSize(), SafeArea()); }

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

void Display::Present() {
  SDL_GL_SwapWindow(window_);
  inFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  // Finished frames leave the queue without waiting; only a full queue waits, for its oldest frame.
  while (!inFlight_.empty()) {
    const bool full = inFlight_.size() > kFramesInFlight;
    const GLenum state = glClientWaitSync(inFlight_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, full ? GL_TIMEOUT_IGNORED : 0);
    if (state == GL_TIMEOUT_EXPIRED) break;
    glDeleteSync(inFlight_.front());
    inFlight_.pop_front();
  }
}

void Display::Finish() { glFinish(); }

}  // namespace engine
