#pragma once
// A trap that kills or holds the lead. What the rest of the game reads of it so far: its death camera switch.
#include "engine/core/Component.h"

namespace Client::Scripts {

class BaseTrap : public engine::Component {
  ENGINE_COMPONENT(BaseTrap)

 public:
  // A death on this trap gets the cinematic death camera.
  bool CamCutEnabled = true;

  void Fields(engine::FieldVisitor& v) override { v("CamCutEnabled", CamCutEnabled); }
};

}  // namespace Client::Scripts
