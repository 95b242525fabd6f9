/*
 * Stores the axis and limits of a joint; unlike the base class's setters, these make no call into
 * the simulation.
 */
#include "engine/physics/LimitedJoint.h"

#include <algorithm>

#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LimitedJoint);

void LimitedJoint::SetAxis(const Vec3& axis) {
  ENGINE_ASSERT(glm::length(axis) > 0.f, "a joint axis needs a direction");
  axis_ = axis;
}

// Values outside the range go to its nearest end: -10 becomes 0 and 270 becomes 180.
void LimitedJoint::SetSwingLimit(float degrees) { swingLimit_ = std::clamp(degrees, 0.f, 180.f); }

void LimitedJoint::SetTwistLimit(float degrees) { twistLimit_ = std::clamp(degrees, 0.f, 180.f); }

void LimitedJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v("axis", axis_, {-1, 1});
  v("swingLimit", swingLimit_, {0, 180});
  v("twistLimit", twistLimit_, {0, 180});
}

}  // namespace engine
