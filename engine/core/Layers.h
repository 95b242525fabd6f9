#pragma once
// Layer names (0..31) from content/layers.json.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

class Layers {
 public:
  // Index of a layer by name, or -1 when unknown.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" when unnamed.
  static const std::string& LayerName(int layer);
  // Sets the name of one layer (content loading; layer 0 is always "Default").
  static void SetName(int layer, std::string name);
  // The mask of the named layers; unknown names are left out.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
