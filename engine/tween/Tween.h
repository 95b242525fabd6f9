#pragma once
// Handles of running tweens. A handle names one tween for its whole life and reads as inactive once the tween
// has finished, been killed, or lost its target; every call on an inactive handle does nothing. A handle is
// valid while the world that made it exists.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tweens;

// How loops after the first play: from the start again, back and forth (a yoyo), or each one further by the
// tween's change (an incremental loop).
enum class LoopMode { Restart, Yoyo, Incremental };

class Tween {
 public:
  Tween() = default;

  // True until the tween finishes, is killed or loses its target.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  // Settings; they take effect from the next advance. A tween placed in a sequence keeps the span it had then.
  Tween& Eased(Ease ease);
  // Seconds of waiting before the first loop; the starting value is read when the wait ends.
  Tween& Delayed(float seconds);
  // `loops` passes in all (1 by default); -1 repeats without end (inside a sequence: one pass).
  Tween& Repeated(int loops, LoopMode mode = LoopMode::Restart);
  // Advances on real frame time, unaffected by the time scale (inside a sequence, the sequence's time rules).
  Tween& RealTime(bool unscaled = true);
  // Runs once, after the last value was applied; never after Kill.
  Tween& WhenDone(std::function<void()> callback);
  // Runs after every applied value.
  Tween& WhenStepped(std::function<void()> callback);
  // Ties the tween to `owner` too: it dies silently with it and KillAllOf(owner) finds it.
  Tween& TiedTo(const Object& owner);

  // Jumps to the end state of the last loop (of the current loop when endless), runs the completion callback
  // once and ends. On a tween inside a sequence, acts on the outermost sequence.
  void Complete();
  // Stops where it is, without the completion callback. Inside a sequence, acts on the outermost sequence.
  void Kill();

  // Seconds of one loop (of a sequence: its timeline); 0 when inactive.
  float Duration() const;

 protected:
  friend class Tweens;
  Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}

  Tweens* owner_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks. A tween added to a sequence stops running on its own and plays when the
// sequence's time reaches it, reading its starting value then; one added from its own callbacks stays out.
// Callbacks run when the time passes them forwards.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the current end of the timeline.
  Sequence& Append(Tween tween);
  // At the start of the tween added last (at 0 when none was).
  Sequence& Join(Tween tween);
  // At `seconds` from the timeline's start.
  Sequence& Insert(float seconds, Tween tween);
  Sequence& AppendCall(std::function<void()> callback);
  Sequence& InsertCall(float seconds, std::function<void()> callback);
  // Lengthens the timeline by `seconds` of nothing.
  Sequence& AppendPause(float seconds);

 private:
  friend class Tweens;
  using Tween::Tween;
};

}  // namespace engine
