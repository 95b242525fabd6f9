#pragma once
// A surface look: colour with alpha, transparency, emission and a painted pattern. Loaded from materials/*.json or
// made in code.
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

// A pattern painted over the colour by the renderer, so that one box or plane reads as a built surface.
enum class SurfacePattern {
  Plain,
  Tiles,      // floor tiles a metre square with grout lines, laid in world space
  Wall,       // a darker band at the foot and a lighter cap on top; for unit boxes standing upright
  Chevrons,   // bright arrows along the object's +Z over its own colour, for a painted marking
  ChainLink,  // a diamond wire mesh in world space; see-through between the wires when transparent
};

template <>
struct EnumNames<SurfacePattern> {
  static constexpr std::string_view names[] = {"plain", "tiles", "wall", "chevrons", "chainlink"};
};

struct Material {
  static constexpr const char* kAssetName = "material";

  Vec4 color{1.f};           // linear RGBA, each in 0..1
  bool transparent = false;  // drawn blended, after the opaque meshes
  Vec3 emission{0.f};        // added to the lit colour
  SurfacePattern pattern = SurfacePattern::Plain;
};

}  // namespace engine
