/*
 * Loads a particle effect from JSON, checking values before they reach the settings. A table pairs
 * each accepted key with a reader, which writes its setting or returns what was expected; ReadKeys
 * takes the document's keys through the table and files the messages as errors. The nested stream
 * object goes through ReadKeys again with a table of its own. Checking goes on after a bad key, so
 * one load can report several, but a single error makes the loader return null.
 */
#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Json.h"
#include "engine/content/Registry.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads one key's value into its setting: an empty message when it fits, else what was expected.
using Reader = std::function<std::string(const json&)>;

// The values a number may take.
struct Span {
  float least, most;
  const char* said;  // how an error message names them
};
constexpr float kHuge = std::numeric_limits<float>::max();
constexpr Span kAny{-kHuge, kHuge, "a number"};
constexpr Span kNotNegative{0.f, kHuge, "a number of at least 0"};

// The range includes both ends and is tested on the double, before narrowing: 1e39 exceeds the
// largest float, about 3.4e38, and is refused instead of turning into infinity. On failure `out`
// keeps its value.
bool Within(const json& v, Span span, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < span.least || d > span.most) return false;
  out = static_cast<float>(d);
  return true;
}

std::string Number(const json& v, Span span, float& out) {
  return Within(v, span, out) ? std::string() : std::string("expected ") + span.said;
}

// Fills a local first, so that a pair with one good end does not leave `out` half changed. [4, 4]
// passes; [8, 4] fails the last test, which is reached only once both ends are read.
std::string Pair(const json& v, Span span, ValueRange& out) {
  ValueRange r;
  if (!v.is_array() || v.size() != 2 || !Within(v[0], span, r.min) || !Within(v[1], span, r.max) || r.min > r.max)
    return std::string("expected [least, most], least <= most, each ") + span.said;
  out = r;
  return {};
}

std::string Vector(const json& v, Span span, Vec3& out) {
  Vec3 r;
  if (!v.is_array() || v.size() != 3 || !Within(v[0], span, r.x) || !Within(v[1], span, r.y) ||
      !Within(v[2], span, r.z))
    return std::string("expected [x, y, z], each ") + span.said;
  out = r;
  return {};
}

std::string Color(const json& v, Vec4& out) {
  constexpr Span kUnit{0.f, 1.f, "in 0..1"};
  Vec4 c;
  if (!v.is_array() || v.size() != 4 || !Within(v[0], kUnit, c.r) || !Within(v[1], kUnit, c.g) ||
      !Within(v[2], kUnit, c.b) || !Within(v[3], kUnit, c.a))
    return "expected [r, g, b, a], each in 0..1";
  out = c;
  return {};
}

// Reads every key of `object` through `readers`, each error at its own pointer; false when any failed.
bool ReadKeys(const json& object, const std::string& pointer, std::span<const std::pair<const char*, Reader>> readers,
              const std::string& relative, std::vector<ContentError>& errors) {
  if (!object.is_object()) {
    errors.push_back({relative, pointer, "expected an object"});
    return false;
  }
  bool ok = true;
  // Only keys present in the object are visited, so an absent key leaves its setting at the
  // default.
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    const auto found = std::find_if(readers.begin(), readers.end(), [&](const auto& r) { return key == r.first; });
    std::string message;
    if (found == readers.end()) {
      std::string known;
      for (const auto& r : readers) known += (known.empty() ? "" : ", ") + std::string(r.first);
      message = "unknown key " + Quote(key) + "; expected " + known;
    } else {
      message = found->second(value);
    }
    if (!message.empty()) {
      errors.push_back({relative, PointerTo(pointer, key), message});
      ok = false;
    }
  }
  return ok;
}

std::shared_ptr<const void> LoadParticleEffect(Content&, const std::filesystem::path& file, const std::string& relative,
                                               std::vector<ContentError>& errors) {
  auto doc = ReadJsonFile(file, relative, errors);
  if (!doc) return nullptr;
  auto effect = std::make_shared<ParticleEffect>();
  BurstSettings& e = effect->each;
  StreamSettings& s = effect->stream;
  const std::pair<const char*, Reader> stream[] = {
      {"perSecond", [&](const json& v) { return Number(v, kNotNegative, s.perSecond); }},
      {"seconds", [&](const json& v) { return Number(v, kNotNegative, s.seconds); }},
      {"offset", [&](const json& v) { return Vector(v, kAny, s.offset); }},
  };
  // Carries a failure inside the stream object past its reader, whose empty message counts as
  // success in ReadKeys; with no stream key it stays true.
  bool streamOk = true;
  const std::pair<const char*, Reader> each[] = {
      {"count",
       [&](const json& v) -> std::string {
         constexpr auto kMost = static_cast<long long>(Particles::kCapacity);
         // Compared as long long before narrowing to int, so that 4294967301 is refused instead of
         // arriving as 5. 36.0 is refused too, as the parser stores it as a floating-point number.
         if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMost)
           return "expected a whole number in 0.." + std::to_string(kMost);
         e.count = v.get<int>();
         return {};
       }},
      {"direction", [&](const json& v) { return Vector(v, kAny, e.direction); }},
      {"spread", [&](const json& v) { return Number(v, {0.f, 180.f, "a number of degrees in 0..180"}, e.spread); }},
      {"speed", [&](const json& v) { return Pair(v, kNotNegative, e.speed); }},
      {"area", [&](const json& v) { return Vector(v, kNotNegative, e.area); }},
      {"gravity", [&](const json& v) { return Number(v, kAny, e.gravity); }},
      {"drag", [&](const json& v) { return Number(v, kNotNegative, e.drag); }},
      {"lifetime",
       [&](const json& v) -> std::string {
         ValueRange r;
         if (std::string m = Pair(v, kNotNegative, r); !m.empty()) return m;
         // Particle::Life divides by the lifetime, so zero must not get through. Pair has already
         // ordered the ends, so testing the least covers both: [0, 1] passes Pair and stops here.
         if (r.min <= 0.f) return "expected a least lifetime above 0";
         e.lifetime = r;
         return {};
       }},
      {"sizeStart", [&](const json& v) { return Pair(v, kNotNegative, e.sizeStart); }},
      {"sizeEnd", [&](const json& v) { return Number(v, kNotNegative, e.sizeEnd); }},
      {"colorStart", [&](const json& v) { return Color(v, e.colorStart); }},
      {"colorEnd", [&](const json& v) { return Color(v, e.colorEnd); }},
      {"hueSpread", [&](const json& v) { return Number(v, {0.f, 1.f, "a number in 0..1"}, e.hueSpread); }},
      {"spin", [&](const json& v) { return Pair(v, kAny, e.spin); }},
      {"shape",
       [&](const json& v) -> std::string {
         const auto& names = EnumNames<ParticleShape>::names;
         // The string is read only when the value is one, since the library throws when asked for
         // a string from another type.
         const auto* found = v.is_string() ? std::find(std::begin(names), std::end(names), v.get<std::string>())
                                           : std::end(names);
         if (found == std::end(names)) return "expected \"disc\" or \"square\"";
         // The place in the name list becomes the enum value, so the names must keep the order of
         // ParticleShape: "square" is at 1, which is Square.
         e.shape = static_cast<ParticleShape>(found - std::begin(names));
         return {};
       }},
      {"unscaled",
       [&](const json& v) -> std::string {
         if (!v.is_boolean()) return "expected true or false";
         e.unscaled = v.get<bool>();
         return {};
       }},
      {"stream",
       [&](const json& v) -> std::string {
         // Its own keys report their own errors.
         streamOk = ReadKeys(v, "/stream", stream, relative, errors);
         return {};
       }},
  };
  const bool eachOk = ReadKeys(*doc, "", each, relative, errors);
  // The readers write into the effect as they go, so after an error it may hold a mix of new
  // values and defaults; it is dropped whole.
  return eachOk && streamOk ? effect : nullptr;
}

// The bool exists for its initialiser, which registers the loader during static initialisation.
const bool registered [[maybe_unused]] =
    AssetLoaders::Register(typeid(ParticleEffect), ParticleEffect::kAssetName, LoadParticleEffect);

}  // namespace

}  // namespace engine
