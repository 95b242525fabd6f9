#pragma once
// Named ease curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; back and elastic overshoot between).
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

enum class Ease : int {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The ease of every tween that sets none (sequences run their own timeline linearly).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

template <>
struct EnumNames<Ease> {
  static constexpr std::string_view names[] = {
      "Linear",
      "InSine", "OutSine", "InOutSine",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InElastic", "OutElastic", "InOutElastic",
      "InBack", "OutBack", "InOutBack",
      "InBounce", "OutBounce", "InOutBounce",
  };
};

// The eased value of progress `t`, which is clamped to 0..1.
float Evaluate(Ease ease, float t);

// The curve of the same form that stays within 0..1: the cubic curve for a back one, the exponential curve for an
// elastic one; any other curve unchanged. For animations whose overshoot would go past a limit, such as a scale
// shrinking to nothing.
Ease WithoutOvershoot(Ease ease);

}  // namespace engine
