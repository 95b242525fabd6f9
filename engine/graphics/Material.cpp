/*
 * Loads a material from a JSON object and registers that loader for the Material type during
 * static initialisation. The loader starts from Material's defaults, overwrites the fields whose
 * keys are present, and records an error for each bad key instead of stopping at the first. The
 * result is all or nothing: one error gives null, not a partly filled material.
 */
#include "engine/graphics/Material.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include <algorithm>
#include <span>

#include "engine/content/Json.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {

// {"color": [r, g, b, a], "transparent": false, "emission": [r, g, b], "pattern": "plain"}; every key is optional.
std::shared_ptr<const void> LoadMaterial(Content&, const std::filesystem::path& file, const std::string& relative,
                                         std::vector<ContentError>& errors) {
  auto doc = ReadJsonFile(file, relative, errors);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    errors.push_back({relative, "", "expected a material object"});
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  // The caller's list may already hold errors, so failure is judged by whether it grew, not by
  // whether it is empty.
  const std::size_t before = errors.size();
  auto inUnitRange = [](std::span<const float> v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return x >= 0.f && x <= 1.f; });
  };
  for (auto& [key, value] : doc->items()) {
    const std::string pointer = PointerTo("", key);
    if (key == "color") {
      float c[4];
      if (!ReadFloats(value, c) || !inUnitRange(c)) {
        errors.push_back({relative, pointer, "expected [r, g, b, a], each in 0..1"});
      } else {
        m->color = Vec4(c[0], c[1], c[2], c[3]);
      }
    } else if (key == "emission") {
      float e[3];
      if (!ReadFloats(value, e) || !inUnitRange(e)) {
        errors.push_back({relative, pointer, "expected [r, g, b], each in 0..1"});
      } else {
        m->emission = Vec3(e[0], e[1], e[2]);
      }
    } else if (key == "transparent") {
      if (!value.is_boolean()) {
        errors.push_back({relative, pointer, "expected true or false"});
      } else {
        m->transparent = value.get<bool>();
      }
    } else if (key == "pattern") {
      const auto& names = EnumNames<SurfacePattern>::names;
      // A value that is not a string takes the not-found path directly, since get<std::string>
      // would throw on it.
      const auto* found = value.is_string() ? std::find(std::begin(names), std::end(names), value.get<std::string>())
                                            : std::end(names);
      if (found == std::end(names)) {
        std::string expected;
        for (std::string_view name : names) expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        errors.push_back({relative, pointer, "expected one of " + expected});
      } else {
        // The position in the name table is the enum value, so both must keep the same order:
        // "wall" is found at index 2, which is Wall.
        m->pattern = static_cast<SurfacePattern>(found - std::begin(names));
      }
    } else {
      // Reported as an error so that a misspelt key fails the load instead of silently leaving a
      // default in place.
      errors.push_back(
          {relative, pointer, "unknown key " + Quote(key) + "; expected color, transparent, emission or pattern"});
    }
  }
  if (errors.size() != before) return nullptr;
  return m;
}

const bool registered [[maybe_unused]] = AssetLoaders::Register(typeid(Material), Material::kAssetName, LoadMaterial);

}  // namespace

}  // namespace engine
