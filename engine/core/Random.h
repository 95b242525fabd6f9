#pragma once
// The one shared seeded generator behind every random draw.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // Uniform in [min, max].
  static float Range(float min, float max);
  // Uniform in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();
};

}  // namespace engine
