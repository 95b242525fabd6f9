/*
 * Turns pointer, key and pause calls into script lines that start with the current frame number. A
 * move is held back until a release, key, pause, quit or new frame writes it, so moves in a row
 * within a frame leave one line at most. Write failures are remembered on the way and surface in
 * Quit.
 */
#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

namespace cellbreak {

void InputRecorder::Comment(std::string_view text) {
  out_ << "# " << text << '\n';
  Check();
}

void InputRecorder::BeginFrame(std::int64_t frame) {
  // Must come before frame_ changes, or the held move would be written under the new frame's
  // number.
  if (frame != frame_) FlushMove();
  frame_ = frame;
}

engine::Vec2 InputRecorder::Press(engine::Vec2 position) {
  const engine::Vec2 at = glm::round(position);
  pendingMove_.reset();  // a press sets the position itself
  Line("press", &at);
  lastPosition_ = at;
  return at;
}

engine::Vec2 InputRecorder::Move(engine::Vec2 position) {
  pendingMove_ = glm::round(position);
  return *pendingMove_;
}

void InputRecorder::Release() {
  FlushMove();
  Line("release");
}

void InputRecorder::Key(engine::Key key, bool down) {
  FlushMove();
  out_ << frame_ << " key " << engine::NameOf(key) << (down ? " down" : " up") << '\n';
  Check();
}

void InputRecorder::Pause(bool paused) {
  FlushMove();
  Line(paused ? "pause" : "resume");
}

engine::Status InputRecorder::Quit() {
  FlushMove();
  Line("quit");
  out_.flush();
  Check();
  if (!failure_) return {};
  return engine::Status::Failure("cannot write", "", *failure_ ? std::strerror(*failure_) : "the stream failed");
}

void InputRecorder::Check() {
  // A stream that fails keeps failing, so the first failure's errno is the reason.
  if (!out_ && !failure_) failure_ = errno;
}

void InputRecorder::FlushMove() {
  if (!pendingMove_) return;
  // After a press at (100, 200), a move to (100.3, 199.8) rounds to the same pixel and writes
  // nothing.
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
  Check();
}

}  // namespace cellbreak
