#pragma once
// The headless input script: one event a line, '#' starts a comment.
//   FRAME press X Y | FRAME move X Y | FRAME release | FRAME drag X1 Y1 X2 Y2 FRAMES
//   FRAME pause | FRAME resume | FRAME quit | FRAME key NAME down | FRAME key NAME up
// (key names as KeyNamed takes them)
// FRAME is the frame (from 1 to kMaxFrame) before whose input stage the event applies. A byte-order mark at the
// start and carriage returns at line ends are skipped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Status.h"
#include "engine/input/Keyboard.h"

namespace engine {

class World;

struct InputEvent {
  // A drag presses at its frame, moves on each of the `frames` frames after it and releases on the next one.
  enum class Kind { Press, Move, Release, Pause, Resume, Quit, KeyDown, KeyUp, Drag };
  std::int64_t frame = 0;
  Kind kind = Kind::Press;
  Vec2 position{0.f};
  Key key = Key::Left;       // of KeyDown and KeyUp
  Vec2 to{0.f};              // Drag: where it ends
  std::int64_t frames = 0;  // Drag: how many frames it moves
  std::size_t line = 0;     // events of one frame apply in line order
};

class InputScript {
 public:
  // What a script may demand: its size in bytes and its number of lines.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr std::size_t kMaxLines = 100000;
  // The last frame a script may name, a drag's release included, and the most frames --frames asks for: far
  // beyond any run, and low enough that counting on past it never overflows.
  static constexpr std::int64_t kMaxFrame = 1'000'000'000'000'000;

  // Parses a script for a run that ends with frame `lastFrame` (events after it are left out). Each line is one
  // event, a drag included: its moves are made as the frames come. A failure is at "line N", and says what was
  // expected there; a frame beyond kMaxFrame is one.
  Status Parse(const std::string& text, std::int64_t lastFrame = kMaxFrame);
  // Parses the regular file `file`; a folder, a pipe or a device is refused, as is a file beyond kMaxBytes.
  Status Load(const std::filesystem::path& file, std::int64_t lastFrame = kMaxFrame);
  // Applies the events due before frame `frame`; returns false once a quit event has been applied.
  bool ApplyBefore(std::int64_t frame, World& world);
  const std::vector<InputEvent>& Events() const { return events_; }
  // The last frame an event of the script touches (a drag's release included), at most kMaxFrame; 0 for an empty
  // script.
  std::int64_t LastFrame() const;

 private:
  std::vector<InputEvent> events_;  // sorted by frame, stable
  std::size_t next_ = 0;
  std::vector<const InputEvent*> drags_;  // pressed and not yet released
  std::int64_t applied_ = 0;              // the last frame applied
  struct Step {
    std::size_t line;
    InputEvent::Kind kind;
    Vec2 position;
    Key key;
  };
  std::vector<Step> steps_;  // this frame's pointer and key changes, kept for its capacity
};

}  // namespace engine
