/*
 * Ends coroutine frames, and sets the wake frame and time that World tests before it resumes a
 * routine.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Swallows the exception after logging it, so the coroutine goes on to its final suspend and
// counts as done.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Write(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Write("routine failed");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeFrame = p.world->GetTime().frameCount + 1;
  p.wakeTime = 0.0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const Time& t = p.world->GetTime();
  p.wakeFrame = t.frameCount + 1;
  // At frame 10 and time 2.0, a wait of 0.5 wakes at the first frame from 11 on whose time reaches
  // 2.5.
  p.wakeTime = t.time + static_cast<double>(seconds);
}

}  // namespace engine
