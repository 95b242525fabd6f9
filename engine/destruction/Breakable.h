#pragma once
// A prepared breakable object. Demolish hides its mesh renderer, switches off its own colliders and puts a grid of
// box fragments in its place (divisions per axis over its mesh's bounds, same materials and layer), each a dynamic
// body flung outward from the object's centre, that vanish `lifetime` seconds later. Fragments are siblings of
// the object, so they go with whatever holds it (a level copy).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Breakable : public Component {
  ENGINE_COMPONENT(Breakable)
 public:
  static constexpr int kMaxDivisions = 4;  // the most fragments per axis

  // Breaks the object once; later calls, and calls while it is not active and enabled, do nothing.
  void Demolish();
  bool IsDemolished() const { return demolished_; }

  void SetDivisions(int n) { divisions_ = n; }
  float Speed() const { return speed_; }
  void SetSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
  float Lifetime() const { return lifetime_; }
  float Mass() const { return mass_; }
  void SetMass(float kilograms) { mass_ = kilograms; }

  void Fields(FieldVisitor& v) override {
    v("divisions", divisions_, {1, kMaxDivisions});
    v("speed", speed_, {0, 100});
    v("lifetime", lifetime_, {0, 60});
    v("mass", mass_, {0, 10000});
  }

 private:
  int divisions_ = 2;     // fragments per axis, 1..kMaxDivisions (2 makes 8 fragments)
  float speed_ = 3.f;     // metres per second, outward and a little upward, with some randomness
  float lifetime_ = 3.f;  // seconds of scaled time
  float mass_ = 1.f;      // kilograms, shared by the fragments
  bool demolished_ = false;
};

// On each fragment: destroys its object when its time is up.
class BreakableFragment : public Component {
  ENGINE_COMPONENT(BreakableFragment)
 public:
  void Expire(float seconds);

 private:
  Routine ExpireAfter(float seconds);
};

}  // namespace engine
