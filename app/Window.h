#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/Headless.h"

namespace cellbreak {

// The keys of a window and what each does, for --help.
struct KeyUse {
  const char* keys;
  const char* use;
};
inline constexpr KeyUse kKeyUses[] = {
    {"Arrows or W A S D", "steer the lead"},
    {"Space or Enter", "press the button on screen"},
    {"M", "sound off or on"},
    {"P or Escape", "pause; P again resumes"},
    {"Escape when paused", "quit (progress is saved)"},
    {"F11", "fullscreen on or off"},
    {"F12", "screenshot into the data folder"},
    {"F3", "debug panel"},
};

struct WindowOptions {
  int width = 540;  // window size in screen points, portrait
  int height = 960;
  // Write frame `frames` there as PNG and exit; such a run steps 1/60 s per frame so that the picture repeats, and
  // does not pause when the window is in the background.
  std::optional<std::filesystem::path> screenshot;
  std::int64_t frames = 1;
  bool fullscreen = false;  // start fullscreen; F11 switches either way
  bool gles = false;        // draw with OpenGL ES 3.0 alone (else desktop OpenGL 3.3, or ES where that is missing)
  // Write the input the window passes to the game there, as an input script for a headless replay on a screen of
  // the size of the window's play area. Such a run steps 1/60 s per frame, at the display's pace.
  std::optional<std::filesystem::path> record;
};

// Plays the start scene in a window until it is closed or the player quits from the pause screen; returns the exit
// code. Play pauses while the window is in the background or minimised. Under a phone's shell the window opens
// maximised and portrait; the play area keeps clear of the safe area that CELLBREAK_SAFE_AREA gives; haptic pulses
// go to the phone's feedback service where there is one.
int RunWindowed(const RunOptions& run, const WindowOptions& window);

}  // namespace cellbreak
