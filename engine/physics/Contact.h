#pragma once
// What a contact hook receives: two solid colliders that started touching in the last physics step.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct Contact {
  Collider* collider = nullptr;  // the receiving object's collider
  Collider* other = nullptr;     // the collider it touched
  Vec3 point{0.f};               // world point between the two surfaces
  Vec3 normal{0.f};              // unit normal from `other` towards `collider`
  Vec3 relativeVelocity{0.f};    // velocity of `collider` minus that of `other` at `point`, before the step
  Vec3 impulse{0.f};             // impulse the step applied to `collider`'s body at this contact
};

}  // namespace engine
