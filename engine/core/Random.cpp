/*
 * Holds one Mersenne Twister that all draws here advance, so a seed repeats its results only for
 * the same calls in the same order.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {
constexpr std::uint32_t kDefaultSeed = 12345;
std::mt19937& gen() {
  static std::mt19937 g(kDefaultSeed);
  return g;
}
const bool resetRegistered = StaticReset::Register([] { gen().seed(kDefaultSeed); });
}  // namespace

void Random::Seed(std::uint32_t seed) { gen().seed(seed); }


float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(gen());
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Both bounds of the distribution are inclusive, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(gen());
}

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen()); }

}  // namespace engine
