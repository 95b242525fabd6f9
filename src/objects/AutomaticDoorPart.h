#pragma once
// One moving piece of an automatic door: the piece, the marker of its open pose, and its closed pose captured
// when the door is created.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Client::Scripts {

class AutomaticDoorPart : public engine::Component {
  ENGINE_COMPONENT(AutomaticDoorPart)

 public:
  engine::Ref<engine::SceneObject> ActivePart;
  // Its local position and rotation are the piece's open pose.
  engine::Ref<engine::SceneObject> ActivePos;
  // Seconds of each move and turn, opening and closing alike.
  float OpenDuration = 1.f;
  engine::Vec3 InitialPos{0.f};
  engine::Vec3 InitialRotation{0.f};  // Euler degrees

  void Fields(engine::FieldVisitor& v) override {
    v("ActivePart", ActivePart);
    v("ActivePos", ActivePos);
    v("OpenDuration", OpenDuration, {0, 60});
  }
};

}  // namespace Client::Scripts
