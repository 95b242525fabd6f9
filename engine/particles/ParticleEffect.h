#pragma once
// A particle effect as content (particles/*.json): what each particle is like and, for a stream, how many are
// born a second and for how long. Every key is optional and keeps the default of BurstSettings or StreamSettings:
//   {"count": 36, "direction": [0, 1, 0], "spread": 110, "speed": [4, 8], "area": [0, 0, 0], "gravity": 6,
//    "drag": 2.5, "lifetime": [0.6, 1], "sizeStart": [0.2, 0.35], "sizeEnd": 0.3, "colorStart": [1, 1, 1, 1],
//    "colorEnd": [1, 1, 1, 0], "hueSpread": 0, "spin": [0, 0], "shape": "disc", "unscaled": false,
//    "stream": {"perSecond": 30, "seconds": 1, "offset": [0, 0, 0]}}
// A pair is [least, most]; colours are linear RGBA, each in 0..1.
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/particles/Particles.h"

namespace engine {

template <>
struct EnumNames<ParticleShape> {
  static constexpr std::string_view names[] = {"disc", "square"};
};

struct ParticleEffect {
  static constexpr const char* kAssetName = "particle effect";

  BurstSettings each;
  StreamSettings stream;
};

}  // namespace engine
