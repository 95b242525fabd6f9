#pragma once
// One moving part of a spike trap: where it goes, how fast, and whether it turns too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Client::Scripts {

class TrapObject : public engine::Component {
  ENGINE_COMPONENT(TrapObject)

 public:
  engine::Ref<engine::SceneObject> MovingObj;
  // Its position, and its rotation when ShouldRotate, is where the part goes.
  engine::Ref<engine::SceneObject> PosToMove;
  float MoveTime = 0.2f;
  // Local position and rotation instead of world ones (they match when both objects share a parent).
  bool IsLocalMove = false;
  bool ShouldRotate = false;

  void Fields(engine::FieldVisitor& v) override {
    v("MovingObj", MovingObj);
    v("PosToMove", PosToMove);
    v("MoveTime", MoveTime, {0, 60});
    v("IsLocalMove", IsLocalMove);
    v("ShouldRotate", ShouldRotate);
  }
};

}  // namespace Client::Scripts
