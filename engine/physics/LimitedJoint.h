#pragma once
// A ball joint with limits, as between the bones of a body: the pivot is the joint's object's origin, and the
// joined body may tip its axis away from where it pointed when the joint took hold by up to the swing limit in any
// direction, and turn about that axis by up to the twist limit either way (Joint.h for the rest). The limits are
// soft: a hard blow carries the body a few degrees past them before they bring it back.
#include "engine/core/Math.h"
#include "engine/physics/Joint.h"

namespace engine {

class LimitedJoint final : public Joint {
  ENGINE_COMPONENT(LimitedJoint)

 public:
  // In the joint's object's local space; down the limb by default. Not zero.
  const Vec3& Axis() const { return axis_; }
  void SetAxis(const Vec3& axis);
  // Degrees, from 0 to 180.
  float SwingLimit() const { return swingLimit_; }
  void SetSwingLimit(float degrees);
  float TwistLimit() const { return twistLimit_; }
  void SetTwistLimit(float degrees);

  void Fields(FieldVisitor& v) override;

 private:
  Vec3 axis_{0.f, -1.f, 0.f};
  float swingLimit_ = 45.f;
  float twistLimit_ = 20.f;
};

}  // namespace engine
