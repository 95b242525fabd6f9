#pragma once
// The headless input script: one event a line, '#' starts a comment.
//   FRAME press X Y | FRAME move X Y | FRAME release | FRAME drag X1 Y1 X2 Y2 FRAMES
//   FRAME pause | FRAME resume | FRAME quit | FRAME key NAME down | FRAME key NAME up
// (key names as KeyNamed takes them)
// FRAME is the frame (from 1) before whose input stage the event applies.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Status.h"
#include "engine/input/Keyboard.h"

namespace engine {

class World;

struct InputEvent {
  enum class Kind { Press, Move, Release, Pause, Resume, Quit, KeyDown, KeyUp };
  std::int64_t frame = 0;
  Kind kind = Kind::Press;
  Vec2 position{0.f};
  Key key = Key::Left;  // of KeyDown and KeyUp
};

class InputScript {
 public:
  // Parses a script for a run that ends with frame `lastFrame`: a drag's moves and release after it are left
  // out, so a long drag costs no more than the frames it spans within the run. A failure is at "line N", and
  // says what was expected there.
  Status Parse(const std::string& text, std::int64_t lastFrame = std::numeric_limits<std::int64_t>::max());
  // Applies the events due before frame `frame`; returns false once a quit event has been applied.
  bool ApplyBefore(std::int64_t frame, World& world);
  const std::vector<InputEvent>& Events() const { return events_; }

 private:
  std::vector<InputEvent> events_;  // sorted by frame, stable
  std::size_t next_ = 0;
};

}  // namespace engine
