/*
 * Keeps one process-wide table of 32 layer names and searches it in index order, so a duplicate
 * name resolves to its lowest layer.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n{"Default"};
  return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& n = names();
  for (int i = 0; i < 32; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer > 0 && layer < 32) names()[layer] = std::move(name);
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> list) {
  LayerMask m;
  // Names found at layers 0 and 3 give 1 | 8 = 9.
  for (auto n : list)
    if (int l = NameToLayer(n); l >= 0) m.bits |= 1u << l;
  return m;
}

}  // namespace engine
