#pragma once
// The pointer-down notification: a component that also derives from PointerDownReceiver hears when the pointer
// goes down on a visual of its object or of an object below it, unless an object nearer to the hit visual has a
// button or a receiver of its own (that one takes the notification).
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct PointerEvent {
  Vec2 position{0.f};             // screen pixels
  SceneObject* target = nullptr;  // the object of the visual that was hit (valid during the call)
};

class PointerDownReceiver {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;

 protected:
  ~PointerDownReceiver() = default;
};

}  // namespace engine
