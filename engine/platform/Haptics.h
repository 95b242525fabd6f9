#pragma once
// Haptic feedback. There is no haptic device on the desktop, so a pulse only leaves a record (for tests).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Recent.h"
#include "engine/core/World.h"

namespace engine {

enum class HapticStrength : std::uint8_t { Light, Medium };

struct HapticPulse {
  std::int64_t frame = 0;
  HapticStrength strength = HapticStrength::Medium;
};

class Haptics : public Service {
 public:
  explicit Haptics(World& world) : world_(world) {}

  // One medium-strength pulse.
  void PulseMedium() { pulses_.Add({world_.GetTime().frameCount, HapticStrength::Medium}); }
  // One short, light tick.
  void TickLight() { pulses_.Add({world_.GetTime().frameCount, HapticStrength::Light}); }
  // The latest pulses, oldest first.
  static constexpr std::size_t kHistory = 128;
  const std::vector<HapticPulse>& Pulses() const { return pulses_.Items(); }

 private:
  World& world_;
  Recent<HapticPulse, kHistory> pulses_;
};

}  // namespace engine
