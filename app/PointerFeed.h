#pragma once
// Feeds mouse button 0 and the first finger of the window's events to the pointer, in pixels from the bottom left
// of the play area.
#include <SDL.h>

#include "engine/input/Pointer.h"
#include "engine/render/Display.h"

namespace cellbreak {

class PointerFeed {
 public:
  PointerFeed(engine::Pointer& pointer, const engine::Display& display) : pointer_(pointer), display_(display) {}

  void Handle(const SDL_Event& e);
  // Lets go of the pointer (the window lost the finger or the mouse).
  void Cancel();

 private:
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromTouch(float x, float y) const;

  engine::Pointer& pointer_;
  const engine::Display& display_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;  // the finger that drives the pointer while fingerDown_
};

}  // namespace cellbreak
