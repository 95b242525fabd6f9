#pragma once
// `--record FILE`: writes the input a window passes to the game as an input script, so that a headless run with
// that script plays the same frames. Positions are written in the pixels of the headless screen and snapped to
// whole pixels there; the window's pointer gets the snapped position, so both runs see the same input.
#include <cstdint>
#include <optional>
#include <ostream>

#include "engine/core/Math.h"

namespace cellbreak {

class InputRecorder {
 public:
  // `scriptScreen`: the screen size, in pixels, that the written positions are for.
  InputRecorder(std::ostream& out, engine::Vec2 scriptScreen) : out_(out), scriptScreen_(scriptScreen) {}

  // The events that follow apply before frame `frame` (from 1), on a window of `windowPixels`.
  void BeginFrame(std::int64_t frame, engine::Vec2 windowPixels);
  // Each returns the window position the pointer should take: `windowPosition` snapped to a script pixel.
  engine::Vec2 Press(engine::Vec2 windowPosition);
  engine::Vec2 Move(engine::Vec2 windowPosition);
  void Release();
  void Pause(bool paused);
  // Ends the script: the replay stops before the frame that the window did not play.
  void Quit();

 private:
  engine::Vec2 Snap(engine::Vec2 windowPosition, engine::Vec2& scriptPosition) const;
  // Writes the move held back for this frame, if any; a later move in the same frame replaces it.
  void FlushMove();
  void Line(const char* verb, const engine::Vec2* position = nullptr);

  std::ostream& out_;
  engine::Vec2 scriptScreen_;
  engine::Vec2 scale_{1.f};  // script pixels per window pixel
  std::int64_t frame_ = 1;
  std::optional<engine::Vec2> pendingMove_;
  std::optional<engine::Vec2> lastPosition_;  // the last position written, as the pointer holds it
};

}  // namespace cellbreak
