/*
 * Turns linear progress into eased progress with one closed formula per curve and keeps no state.
 * Evaluate clamps its input, then picks the formula; the power and bounce curves go through small
 * helpers shared by their in, out and in-out forms. Piecewise in-out forms join two half-size
 * curves at 0.5. WithoutOvershoot works on the enum value alone, so a caller swaps the curve
 * before evaluating it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // overshoot of the back curves (about 10 %)
// Each half of the in-out curve is scaled by 1/2. The larger constant overshoots by about 20 %
// before that scaling, which leaves the same 10 % as the one-sided curves.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [&](float centre, float floor) { return n * (t - centre) * (t - centre) + floor; };
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) return arc(1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
  return arc(2.625f / d, 0.984375f);
}

// In, out and in-out forms of t^power.
float InPow(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPow(float t, int power) { return 1.f - std::pow(1.f - t, static_cast<float>(power)); }
// The factor 2^(p-1) makes the first half end at 0.5. For power 2, t = 0.25 gives 2 * 0.0625 =
// 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int power) {
  const float p = static_cast<float>(power);
  return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  // The circular curves need this: beyond 0..1 their square roots would get negative arguments.
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The exponential curves are pinned at their ends, where the formula is off by 2^-10.
    case Ease::InExpo: return t == 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t == 0.f || t == 1.f) return t;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InElastic:
      // Pinned because the decaying wave is not quite at rest at its far end: here the formula
      // gives about -0.0005 at t = 0.
      if (t == 0.f || t == 1.f) return t;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
    case Ease::OutElastic:
      if (t == 0.f || t == 1.f) return t;
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::InOutElastic: {
      if (t == 0.f || t == 1.f) return t;
      const float c = 2.f * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                      : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
    }
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // Runs from -1 to 0, which makes this InBack turned half round: at t = 0 the terms cancel to
      // 0.
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float c = kBackInOut;
      return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((c + 1.f) * 2.f * t - c)) / 2.f
                      : (std::pow(2.f * t - 2.f, 2.f) * ((c + 1.f) * (t * 2.f - 2.f) + c) + 2.f) / 2.f;
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // At t = 0.75 the second half takes OutBounce(0.5) = 0.765625 and returns about 0.883.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value that is no enumerator, which then acts as Linear.
  return t;
}

Ease WithoutOvershoot(Ease ease) {
  switch (ease) {
    case Ease::InBack: return Ease::InCubic;
    case Ease::OutBack: return Ease::OutCubic;
    case Ease::InOutBack: return Ease::InOutCubic;
    case Ease::InElastic: return Ease::InExpo;
    case Ease::OutElastic: return Ease::OutExpo;
    case Ease::InOutElastic: return Ease::InOutExpo;
    default: return ease;
  }
}

}  // namespace engine
