#pragma once
// Haptic feedback. Every pulse leaves a record (for tests); a motor put behind the service also plays it. Without
// one (headless, a desktop) a pulse is only the record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Recent.h"
#include "engine/core/World.h"

namespace engine {

enum class HapticStrength : std::uint8_t { Light, Medium };

struct HapticPulse {
  std::int64_t frame = 0;
  HapticStrength strength = HapticStrength::Medium;
};

// What plays pulses on a device.
class HapticMotor {
 public:
  virtual ~HapticMotor() = default;
  virtual void Play(HapticStrength strength) = 0;
};

class Haptics : public Service {
 public:
  explicit Haptics(World& world) : world_(world) {}

  // One medium-strength pulse.
  void PulseMedium() { Pulse(HapticStrength::Medium); }
  // One short, light tick.
  void TickLight() { Pulse(HapticStrength::Light); }
  // The latest pulses, oldest first.
  static constexpr std::size_t kHistory = 128;
  const std::vector<HapticPulse>& Pulses() const { return pulses_.Items(); }

  // While off (the player's vibration switch), a pulse is neither recorded nor played.
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }

  // Plays every later pulse on `motor` too; none goes back to records alone.
  void SetMotor(std::unique_ptr<HapticMotor> motor) { motor_ = std::move(motor); }

 private:
  void Pulse(HapticStrength strength) {
    if (!enabled_) return;
    pulses_.Add({world_.GetTime().frameCount, strength});
    if (motor_) motor_->Play(strength);
  }

  World& world_;
  Recent<HapticPulse, kHistory> pulses_;
  std::unique_ptr<HapticMotor> motor_;
  bool enabled_ = true;
};

}  // namespace engine
