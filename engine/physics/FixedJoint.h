#pragma once
// Holds two bodies in the relative pose they have when the joint takes hold (Joint.h).
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
  ENGINE_COMPONENT(FixedJoint)

 public:
  // Kept for content and callers; the solver treats every joint alike.
  bool EnablePreprocessing() const { return enablePreprocessing_; }
  void SetEnablePreprocessing(bool on) { enablePreprocessing_ = on; }

  void Fields(FieldVisitor& v) override;

 private:
  bool enablePreprocessing_ = true;
};

}  // namespace engine
