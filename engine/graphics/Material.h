#pragma once
// A surface look: colour with alpha, transparency and emission. Loaded from materials/*.json or made in code.
#include "engine/core/Math.h"

namespace engine {

struct Material {
  static constexpr const char* kAssetName = "material";

  Vec4 color{1.f};           // linear RGBA, each in 0..1
  bool transparent = false;  // drawn blended, after the opaque meshes
  Vec3 emission{0.f};        // added to the lit colour
};

}  // namespace engine
