#pragma once
// The screen shown while the player has paused the game with P or Escape: the game dimmed under the list of keys.
#include "engine/core/World.h"

namespace cellbreak {

// The keys of a window, a line each, for the pause screen and --help.
inline constexpr const char* kKeyList =
    "Arrows or W A S D   steer the lead\n"
    "Space or Enter      press the button on screen\n"
    "P or Escape         pause; P again resumes\n"
    "Escape when paused  quit (progress is saved)\n"
    "F11                 fullscreen on or off\n"
    "F12                 screenshot into the data folder\n"
    "F3                  debug panel";

class PauseScreen {
 public:
  // Builds the screen, hidden, above every other canvas of `world`.
  explicit PauseScreen(engine::World& world);
  void Show(bool shown);

 private:
  engine::SceneObject* root_ = nullptr;
};

}  // namespace cellbreak
