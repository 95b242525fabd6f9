#pragma once
// How channel payloads appear in the trace: numbers, booleans, texts, points as [x,y,z], objects by name, or null.
// Naming an object needs no complete type of its class (Declared.h).
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/core/Declared.h"

namespace EventSystem::detail {

using TraceJson = nlohmann::ordered_json;

template <class T>
  requires std::is_arithmetic_v<T>
TraceJson TraceValue(T value) {
  return value;
}

template <class E>
  requires std::is_enum_v<E>
TraceJson TraceValue(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

inline TraceJson TraceValue(const std::string& text) { return text; }

inline TraceJson TraceValue(const engine::Vec3& v) { return TraceJson::array({v.x, v.y, v.z}); }

inline TraceJson TraceValue(const engine::SceneObject* object) {
  return object ? TraceJson(object->Name()) : TraceJson(nullptr);
}

inline TraceJson TraceValue(const engine::Component* component) {
  return component ? TraceJson(component->Owner().Name()) : TraceJson(nullptr);
}

// A component of a game class, through its AsComponent (Declared.h): the class may be known here by its
// declaration alone.
template <class T>
  requires std::is_class_v<T>
TraceJson TraceValue(const T* component) {
  return TraceValue(AsComponent(component));
}

template <class T>
TraceJson TraceValue(const engine::Ref<T>& ref) {
  return TraceValue(static_cast<const T*>(ref.Get()));
}

template <class T>
TraceJson TraceValue(const std::vector<T>& list) {
  TraceJson out = TraceJson::array();
  for (const T& v : list) out.push_back(TraceValue(v));
  return out;
}

template <class... Ts>
TraceJson TracePayloadOf(const Ts&... values) {
  // array() is needed: in a bare brace list, a single value ["A","B"] would be read as a key with
  // its value, giving {"A":"B"}. No values give [].
  return TraceJson::array({TraceValue(values)...});
}

}  // namespace EventSystem::detail
