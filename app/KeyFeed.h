#pragma once
// Feeds the window's key events to the keyboard: the arrows, W, A, S, D, Space, Enter (either one), P and Escape.
#include <SDL.h>

#include <bitset>

#include "app/InputRecorder.h"
#include "engine/input/Keyboard.h"

namespace cellbreak {

class KeyFeed {
 public:
  // With a recorder, every change of a key is also written to it.
  explicit KeyFeed(engine::Keyboard& keyboard, InputRecorder* recorder = nullptr)
      : keyboard_(keyboard), recorder_(recorder) {}

  void Handle(const SDL_Event& e);
  // Lets go of every key (the window lost the focus or paused).
  void ReleaseAll();

 private:
  engine::Keyboard& keyboard_;
  InputRecorder* recorder_;
  std::bitset<static_cast<std::size_t>(engine::Key::Count)> down_;  // as the events left them
};

}  // namespace cellbreak
