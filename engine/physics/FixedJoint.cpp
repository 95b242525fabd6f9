/*
 * Registers the fixed joint and visits its one flag after the shared joint fields.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FixedJoint);

void FixedJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v("enablePreprocessing", enablePreprocessing_);
}

}  // namespace engine
