#pragma once
// Static state that a test could see twice registers a reset here; test fixtures run them all.
#include <functional>

namespace engine {

class StaticReset {
 public:
  // Registers `reset`; returns true so it can initialise a static.
  static bool Register(std::function<void()> reset);
  static void RunAll();
};

}  // namespace engine
