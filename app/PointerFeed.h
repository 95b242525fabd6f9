#pragma once
// Feeds mouse button 0 and the first finger of the window's events to the pointer, in pixels from the bottom left
// of the play area.
#include <SDL.h>

#include "app/InputRecorder.h"
#include "engine/input/Pointer.h"
#include "engine/render/Display.h"

namespace cellbreak {

class PointerFeed {
 public:
  // With a recorder, every pointer event is also written to it, at the position it snaps to.
  PointerFeed(engine::Pointer& pointer, const engine::Display& display, InputRecorder* recorder = nullptr)
      : pointer_(pointer), display_(display), recorder_(recorder) {}

  void Handle(const SDL_Event& e);
  // Lets go of the pointer (the window lost the finger or the mouse).
  void Cancel();

 private:
  void Press(engine::Vec2 p) { pointer_.Press(recorder_ ? recorder_->Press(p) : p); }
  void MoveTo(engine::Vec2 p) { pointer_.MoveTo(recorder_ ? recorder_->Move(p) : p); }
  void Release();
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromTouch(float x, float y) const;

  engine::Pointer& pointer_;
  const engine::Display& display_;
  InputRecorder* recorder_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;  // the finger that drives the pointer while fingerDown_
};

}  // namespace cellbreak
