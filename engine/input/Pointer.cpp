#include "engine/input/Pointer.h"

namespace engine {

namespace {
// Adds one change, dropping a press-release pair when three are already waiting.
void AddChange(int& pending) { pending = pending == 3 ? 2 : pending + 1; }
}  // namespace

void Pointer::Press(Vec2 p) {
  pendingPosition_ = p;
  if (down_) return;
  down_ = true;
  AddChange(pendingChanges_);
}

void Pointer::MoveTo(Vec2 p) { pendingPosition_ = p; }

void Pointer::Release() {
  if (!down_) return;
  down_ = false;
  AddChange(pendingChanges_);
}

void Pointer::RunStage(Stage s) {
  if (s != Stage::Input) return;
  position_ = pendingPosition_;
  pressed_ = released_ = false;
  if (pendingChanges_ == 0) return;
  --pendingChanges_;
  held_ = !held_;
  (held_ ? pressed_ : released_) = true;
}

}  // namespace engine
