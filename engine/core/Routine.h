#pragma once
// Routines: coroutines owned by a component that wait a frame or scaled seconds between steps.
// Write them as member functions with by-value parameters (capturing coroutine lambdas dangle).
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class World;

class Routine {
 public:
  struct promise_type {
    World* world = nullptr;
    std::int64_t wakeFrame = 0;  // resume no earlier than this frame
    double wakeTime = 0.0;       // and no earlier than this scaled time
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_{};
};

// `co_await NextFrame{}`: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// `co_await WaitSeconds{s}`: resume once `s` seconds of scaled time have passed (never while the scale is 0).
struct WaitSeconds {
  float seconds = 0.f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Names a running routine, for stopping it. Zero names none.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace engine
