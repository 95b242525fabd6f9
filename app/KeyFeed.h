#pragma once
// Feeds the window's key events to the keyboard: the arrows, W, A, S, D, Space, Enter (either one), P and Escape.
#include <SDL.h>

#include "engine/input/Keyboard.h"

namespace cellbreak {

class KeyFeed {
 public:
  explicit KeyFeed(engine::Keyboard& keyboard) : keyboard_(keyboard) {}

  void Handle(const SDL_Event& e);

 private:
  engine::Keyboard& keyboard_;
};

}  // namespace cellbreak
