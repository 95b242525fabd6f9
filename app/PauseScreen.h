#pragma once
// The screen shown while the player has paused the game with P or Escape: the game dimmed under the list of keys.
#include "engine/core/World.h"

namespace cellbreak {

// The keys of a window and what each does, for the pause screen and --help.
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

class PauseScreen {
 public:
  // Builds the screen, hidden, above every other canvas of `world`.
  explicit PauseScreen(engine::World& world);
  void Show(bool shown);

 private:
  engine::SceneObject* root_ = nullptr;
};

}  // namespace cellbreak
