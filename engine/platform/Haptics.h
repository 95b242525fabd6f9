#pragma once
// Haptic feedback. There is no haptic device on the desktop, so a pulse only leaves a record (for tests).
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Haptics : public Service {
 public:
  explicit Haptics(World& world) : world_(world) {}

  // One medium-strength pulse.
  void PulseMedium() { pulses_.push_back(world_.GetTime().frameCount); }
  // The frame of every pulse so far, in order.
  const std::vector<std::int64_t>& Pulses() const { return pulses_; }

 private:
  World& world_;
  std::vector<std::int64_t> pulses_;
};

}  // namespace engine
