#pragma once
// A component class of a later folder is known to an earlier one by its declaration alone (the layers are in
// src/README.md). Such a class C comes with `const engine::Component* AsComponent(const C*)` in its own namespace,
// declared where the earlier folder declares C (its Crossing.h) and defined beside the class. Every other
// component class is seen as a component by the template below. The channels name their payloads through
// AsComponent (TraceValue.h), and ObjectOf reaches the scene object of a component of either kind.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// A component whose class is known here whole; null for none.
template <class T>
  requires std::is_convertible_v<const T*, const engine::Component*>
const engine::Component* AsComponent(const T* component) {
  return component;
}

// The scene object of `component`; null for none.
template <class T>
engine::SceneObject* ObjectOf(const T* component) {
  const engine::Component* c = AsComponent(component);
  return c ? &c->Owner() : nullptr;
}
