/*
 * Turns a channel's payload into JSON: TracePayloadOf calls TraceValue on each value, and overload
 * resolution picks the form. Refs and vectors unwrap and call TraceValue again. A new overload
 * belongs above the templates that call it, since they find later ones only through the argument's
 * namespace.
 */
#pragma once
// How channel payloads appear in the trace: numbers, booleans, points as [x,y,z], objects by name, or null.
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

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

inline TraceJson TraceValue(const engine::Vec3& v) { return TraceJson::array({v.x, v.y, v.z}); }

inline TraceJson TraceValue(const engine::SceneObject* object) {
  return object ? TraceJson(object->Name()) : TraceJson(nullptr);
}

inline TraceJson TraceValue(const engine::Component* component) {
  return component ? TraceJson(component->Owner().Name()) : TraceJson(nullptr);
}

// Takes pointers to derived types; for a plain Component or SceneObject pointer the non-template
// overloads win, so the casts below do not recurse.
template <class T>
  requires std::is_base_of_v<engine::Object, T>
TraceJson TraceValue(const T* object) {
  if constexpr (std::is_base_of_v<engine::Component, T>) {
    return TraceValue(static_cast<const engine::Component*>(object));
  } else {
    return TraceValue(static_cast<const engine::SceneObject*>(object));
  }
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
