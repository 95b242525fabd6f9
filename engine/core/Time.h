#pragma once
// Frame clock of a world.
#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0.f;          // scaled seconds of this frame
  float unscaledDeltaTime = 0.f;  // real seconds of this frame
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;   // seconds per physics step (scaled time)
  std::int64_t frameCount = 0;    // frames started so far; the first frame is 1
  double time = 0.0;              // scaled seconds since start
  double unscaledTime = 0.0;
  double fixedTime = 0.0;         // scaled time covered by physics steps
};

}  // namespace engine
