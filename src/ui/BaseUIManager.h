#pragma once
// Wakes every overlay of the scene at start-up, those stored inactive included, and initialises each, so that
// every overlay has run its creation code and those not meant to be seen are hidden. Exactly one in the scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "src/ui/BaseUIOverlay.h"

class BaseUIManager : public engine::Component {
  ENGINE_COMPONENT(BaseUIManager)

 public:
  // Every overlay of `world`, active or not, in the world's creation order. Costly: a walk of every component.
  static std::vector<BaseUIOverlay*> GetAllObjectsInScene(const engine::World& world);

  void OnCreated() override;
};
