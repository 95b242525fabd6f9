#pragma once
// `--record FILE`: writes the input a window passes to the game (pointer, keys, pauses) as an input script, so that
// a headless run with that script on a screen of the window's play-area size plays the same frames. Positions are
// snapped to whole pixels, and the window's pointer gets the snapped position, so both runs see the same input.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Status.h"
#include "engine/input/Keyboard.h"

namespace cellbreak {

class InputRecorder {
 public:
  explicit InputRecorder(std::ostream& out) : out_(out) {}

  // A comment line.
  void Comment(std::string_view text);
  // The events that follow apply before frame `frame` (from 1).
  void BeginFrame(std::int64_t frame);
  // Each returns the position the pointer should take: `position` snapped to a whole pixel.
  engine::Vec2 Press(engine::Vec2 position);
  engine::Vec2 Move(engine::Vec2 position);
  void Release();
  void Key(engine::Key key, bool down);
  void Pause(bool paused);
  // Ends the script (the replay stops before the frame that the window did not play) and flushes it; fails with
  // the system's reason when any of the script could not be written.
  [[nodiscard]] engine::Status Quit();

 private:
  // Keeps the system's reason the first time a write fails.
  void Check();
  // Writes the move held back for this frame, if any; a later move in the same frame replaces it.
  void FlushMove();
  void Line(const char* verb, const engine::Vec2* position = nullptr);

  std::ostream& out_;
  std::int64_t frame_ = 1;
  std::optional<engine::Vec2> pendingMove_;
  std::optional<engine::Vec2> lastPosition_;  // the last position written, as the pointer holds it
  std::optional<int> failure_;                // the errno value of the first write that failed
};

}  // namespace cellbreak
