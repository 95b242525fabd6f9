#include "app/Window.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "app/Failure.h"
#include "app/InputRecorder.h"
#include "app/KeyFeed.h"
#include "app/LevelWatch.h"
#include "app/Pause.h"
#include "app/PointerFeed.h"
#include "app/SceneDump.h"
#include "app/Startup.h"
#include "app/WindowForm.h"
#include "engine/audio/Audio.h"
#include "engine/audio_sdl/Speakers.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PhoneFeedback.h"
#include "engine/render/Picture.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Services.h"
#include "src/ui/DebugPanel.h"
#include "src/ui/PauseOverlay.h"

namespace cellbreak {

namespace {

constexpr float kFixedFrame = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (a window drag, a breakpoint) counts as this much time at most

// What the events of one pass ask of the loop.
struct Requests {
  bool quit = false;
  bool fullscreen = false;  // F11: switch fullscreen
  bool screenshot = false;  // F12: save the frame into the data folder
  bool debugPanel = false;  // F3: show or hide the debug panel
};

std::optional<PauseState::Change> PauseChange(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return PauseState::Change::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return PauseState::Change::FocusGained;
    case SDL_WINDOWEVENT_MINIMIZED: return PauseState::Change::Minimized;
    case SDL_WINDOWEVENT_RESTORED: return PauseState::Change::Restored;
    default: return std::nullopt;
  }
}

// Takes every waiting event: the pointer's go to `feed`, the keys to `keys`, the window's focus and minimise changes
// to `pause`.
Requests HandleEvents(PointerFeed& feed, KeyFeed& keys, PauseState& pause) {
  Requests r;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) r.quit = true;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      switch (e.key.keysym.sym) {
        case SDLK_F11: r.fullscreen = true; break;
        case SDLK_F12: r.screenshot = true; break;
        case SDLK_F3: r.debugPanel = true; break;
        default: break;
      }
    }
    if (e.type == SDL_WINDOWEVENT)
      if (const auto change = PauseChange(e.window)) pause.Take(*change);
    feed.Handle(e);
    keys.Handle(e);
  }
  return r;
}

// The time each frame plays. Without a working vertical sync the loop would spin: a frame that comes sooner than
// the display refreshes waits, unless the run goes at full speed. A fixed run plays 1/60 s per frame, else the
// real time since the last frame.
class FramePacer {
 public:
  FramePacer(bool fixed, bool fullSpeed) : fixed_(fixed), fullSpeed_(fullSpeed) {
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    shortest_ = 1.0 / refresh - 0.002;
    Restart();
  }
  // Starts counting from now: time spent away (paused) is not played.
  void Restart() { last_ = SDL_GetPerformanceCounter(); }
  // Waits out the rest of a short frame; the seconds to play, at most kLongestFrame.
  float Next() {
    if (fixed_ && fullSpeed_) return kFixedFrame;
    Uint64 now = SDL_GetPerformanceCounter();
    if (!fullSpeed_ && Seconds(now) < shortest_) {
      SDL_Delay(static_cast<Uint32>((shortest_ - Seconds(now)) * 1000.0));
      now = SDL_GetPerformanceCounter();
    }
    const float delta = std::min(static_cast<float>(Seconds(now)), kLongestFrame);
    last_ = now;
    return fixed_ ? kFixedFrame : delta;
  }

 private:
  double Seconds(Uint64 now) const { return static_cast<double>(now - last_) / ticks_; }

  bool fixed_;
  bool fullSpeed_;
  double shortest_ = 0.0;
  double ticks_ = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last_ = 0;
};

// The first free screenshot-NNNN.png in the data folder.
std::filesystem::path NextScreenshot(const std::filesystem::path& folder) {
  for (int n = 1;; ++n) {
    auto file = folder / fmt::format("screenshot-{:04}.png", n);
    if (!std::filesystem::exists(file)) return file;
  }
}

engine::Status SaveScreenshot(const engine::Display& display, const std::filesystem::path& folder) {
  if (engine::Status made = engine::CreateDirectories(folder); !made) return made;
  const auto file = NextScreenshot(folder);
  if (engine::Status saved = engine::SavePng(display.ReadBackBuffer(), file); !saved) return saved;
  engine::Log::Write("screenshot " + file.string());
  return {};
}

// How a recording replays: on a headless screen of the window's play area, with the options that shape the run.
std::string ReplayCommand(const RunOptions& o, engine::Vec2 pixels) {
  const int w = static_cast<int>(pixels.x), h = static_cast<int>(pixels.y);
  std::string command = fmt::format("recorded at {}x{} pixels; replay: cellbreak --headless --frames F", w, h);
  if (w != RunOptions{}.screenWidth || h != RunOptions{}.screenHeight) command += fmt::format(" --screen {}x{}", w, h);
  if (o.level) command += fmt::format(" --level {}", *o.level);
  if (o.seed) command += fmt::format(" --seed {}", *o.seed);
  return command + " --input FILE (F: the quit frame or later)";
}

// Runs the game in `display` until it quits; returns the exit code.
int Play(engine::Display& display, const RunOptions& o, const WindowOptions& w, engine::InputScript& script,
         InputRecorder* recorder) {
  engine::World world;
  engine::CreateServices(world);
  engine::ConnectSpeakers(world.Get<engine::Audio>());
  engine::ConnectPhoneFeedback(world.Get<engine::Haptics>(), CELLBREAK_APP_ID);
  if (engine::Status attached = world.Get<engine::Renderer>().Attach(display); !attached) return Fail(attached);
  if (const auto failures = StartGame(world, o, display.PlayArea().size); !failures.empty()) return Fail(failures);

  if (recorder) recorder->Comment(ReplayCommand(o, display.PlayArea().size));
  std::optional<LevelWatch> watch;
  if (o.watch) watch.emplace(world);
  auto& pointer = world.Get<engine::Pointer>();
  PointerFeed feed(pointer, display, recorder);
  auto& keyboard = world.Get<engine::Keyboard>();
  KeyFeed keys(keyboard, recorder);
  PauseState pause;
  FramePacer pacer(w.screenshot || recorder, w.screenshot.has_value());
  bool paused = false;
  int code = 0;
  for (std::int64_t frame = 0;;) {
    if (recorder) recorder->BeginFrame(frame + 1);
    const Requests requests = HandleEvents(feed, keys, pause);
    if (requests.quit) break;
    if (requests.fullscreen) display.SetFullscreen(!display.Fullscreen());
    if (const bool pausing = !w.screenshot && pause.Paused(); pausing != paused) {
      paused = pausing;
      if (paused) {
        feed.Cancel();
        keys.ReleaseAll();
      }
      if (recorder) recorder->Pause(paused);
      world.AppPause(paused);
      pacer.Restart();
    }
    if (requests.debugPanel) Client::Scripts::UI::DebugPanel::Toggle();
    pointer.SetScreenSize(display.PlayArea().size);
    if (paused) {
      SDL_WaitEvent(nullptr);  // no frames in the background: wait for the window to come back
      continue;
    }

    const float delta = pacer.Next();
    if (!script.ApplyBefore(frame + 1, world)) break;
    world.Frame(delta);
    ++frame;
    if (Client::Scripts::UI::PauseOverlay::IsQuitRequested.Value()) break;
    if (watch) watch->AfterFrame();

    if (w.screenshot && frame >= w.frames) {
      if (engine::Status saved = engine::SavePng(display.ReadBackBuffer(), *w.screenshot); !saved) code = Fail(saved);
      break;
    }
    if (requests.screenshot)
      if (engine::Status saved = SaveScreenshot(display, world.Get<engine::DataFolder>().Path()); !saved)
        Report({&saved, 1});
    display.Present();
  }
  if (recorder)
    if (engine::Status kept = recorder->Quit(); !kept)
      code = Fail(engine::Status::Failure("cannot write the recording", w.record->string(), kept.Why()));
  if (o.dump)
    if (engine::Status dumped = WriteSceneDump(world, *o.dump); !dumped) code = Fail(dumped);
  world.AppQuit();
  const int finished = FinishRun(world);
  return code ? code : finished;
}

}  // namespace

int RunWindowed(const RunOptions& o, const WindowOptions& w) {
  engine::InputScript script;
  if (engine::Status loaded = LoadInputScript(o, script); !loaded) return Fail(loaded);
  if (engine::Status opened = OpenTrace(o); !opened) return Fail(opened);
  std::ofstream recording;
  std::optional<InputRecorder> recorder;
  if (w.record) {
    recording.open(*w.record);
    if (!recording) return Fail(engine::Status::Failure("cannot write the recording", w.record->string()));
    recorder.emplace(recording);
  }
  // Fingers arrive as touch events; mouse events made up from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_EVENTS) != 0)
    return Fail(engine::Status::Failure("no events", "", SDL_GetError()), kNoWindowExitCode);
  engine::DisplaySettings settings;
  settings.width = w.width;
  settings.height = w.height;
  settings.vsync = !w.screenshot;
  settings.fullscreen = w.fullscreen;
  settings.api = w.gles ? engine::GlApi::Es : engine::GlApi::Automatic;
  // A phone's shell gives the window the whole screen, which stands portrait as the window asks.
  settings.maximized = IsPhoneShell([](const char* name) -> const char* { return std::getenv(name); });
  if (const char* safe = std::getenv(kSafeAreaVariable)) {
    if (auto insets = ParseSafeArea(safe)) {
      settings.safeArea = *insets;
    } else {
      Report({&insets.GetStatus(), 1});  // the game still plays, over the whole window
    }
  }
  auto display = engine::Display::Open(settings);
  // A game without its icon still plays.
  if (display)
    if (auto icon = engine::LoadPicture(o.content / "icon.png")) (*display)->SetIcon(*icon);
  const int code = display ? Play(**display, o, w, script, recorder ? &*recorder : nullptr)
                           : Fail(display.GetStatus(), kNoWindowExitCode);
  SDL_Quit();
  // Already closed when the game ran; a window that never opened still ends the trace, and its outcome adds
  // nothing to the failure reported.
  (void)engine::Trace::Close();
  return code;
}

}  // namespace cellbreak
