#include "app/InputRecorder.h"

#include <cmath>

namespace cellbreak {

void InputRecorder::BeginFrame(std::int64_t frame, engine::Vec2 windowPixels) {
  if (frame != frame_) FlushMove();
  frame_ = frame;
  scale_ = scriptScreen_ / glm::max(windowPixels, engine::Vec2(1.f));
}

engine::Vec2 InputRecorder::Snap(engine::Vec2 windowPosition, engine::Vec2& scriptPosition) const {
  scriptPosition = glm::round(windowPosition * scale_);
  return scriptPosition / scale_;
}

engine::Vec2 InputRecorder::Press(engine::Vec2 windowPosition) {
  engine::Vec2 at;
  const engine::Vec2 snapped = Snap(windowPosition, at);
  pendingMove_.reset();  // a press sets the position itself
  Line("press", &at);
  lastPosition_ = at;
  return snapped;
}

engine::Vec2 InputRecorder::Move(engine::Vec2 windowPosition) {
  engine::Vec2 at;
  const engine::Vec2 snapped = Snap(windowPosition, at);
  pendingMove_ = at;
  return snapped;
}

void InputRecorder::Release() {
  FlushMove();
  Line("release");
}

void InputRecorder::Pause(bool paused) {
  FlushMove();
  Line(paused ? "pause" : "resume");
}

void InputRecorder::Quit() {
  FlushMove();
  Line("quit");
  out_.flush();
}

void InputRecorder::FlushMove() {
  if (!pendingMove_) return;
  if (pendingMove_ != lastPosition_) {
    Line("move", &*pendingMove_);
    lastPosition_ = pendingMove_;
  }
  pendingMove_.reset();
}

void InputRecorder::Line(const char* verb, const engine::Vec2* position) {
  out_ << frame_ << ' ' << verb;
  if (position) out_ << ' ' << static_cast<long>(position->x) << ' ' << static_cast<long>(position->y);
  out_ << '\n';
}

}  // namespace cellbreak
