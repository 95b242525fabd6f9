#include "engine/input/Pointer.h"

namespace engine {

void Pointer::Press(Vec2 p) {
  pendingPosition_ = p;
  if (!down_) pendingDown_ = true;
  down_ = true;
}

void Pointer::MoveTo(Vec2 p) { pendingPosition_ = p; }

void Pointer::Release() {
  if (down_) pendingUp_ = true;
  down_ = false;
}

void Pointer::RunStage(Stage s) {
  if (s != Stage::Input) return;
  position_ = pendingPosition_;
  pressed_ = pendingDown_;
  // A release that came with its press in the same frame is seen on the following frame.
  released_ = pendingUp_ && !pendingDown_;
  held_ = down_ || (pendingDown_ && pendingUp_);
  pendingDown_ = false;
  if (released_) pendingUp_ = false;
}

}  // namespace engine
