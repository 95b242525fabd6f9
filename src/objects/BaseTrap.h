#pragma once
// A trap that kills or holds the lead. What the rest of the game reads of it so far: its death camera switch and
// the two flags the prisoner it takes looks at.
#include "engine/core/Component.h"

namespace Client::Scripts {

class BaseTrap : public engine::Component {
  ENGINE_COMPONENT(BaseTrap)

 public:
  // A death on this trap gets the cinematic death camera.
  bool CamCutEnabled = true;
  // The trap ignores its trigger volume; a pinned prisoner is pulled towards the world origin.
  bool IsRaycastTrap = false;
  // The prisoner goes limp at the first blow.
  bool RagDollOnStart = false;

  void Fields(engine::FieldVisitor& v) override {
    v("CamCutEnabled", CamCutEnabled);
    v("IsRaycastTrap", IsRaycastTrap);
    v("RagDollOnStart", RagDollOnStart);
  }
};

}  // namespace Client::Scripts
