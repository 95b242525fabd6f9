#pragma once
// A pulsing ring on the ground around its object, shown while the object is active.
#include "engine/core/Component.h"

namespace engine {

class ParticleMarker : public Component {
  ENGINE_COMPONENT(ParticleMarker)
 public:
  Vec3 color{1.f, 1.f, 1.f};
  float radius = 0.5f;  // metres, at the largest point of the pulse
  float period = 1.f;   // seconds per pulse

  void Fields(FieldVisitor& v) override {
    v("color", color, {0, 1});
    v("radius", radius, {0, 100});
    v("period", period, {0.01, 60});
  }
};

}  // namespace engine
