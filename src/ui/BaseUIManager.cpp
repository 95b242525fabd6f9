/*
 * Finds overlays by a dynamic_cast over the world's components, then activates and initialises
 * them.
 */
#include "src/ui/BaseUIManager.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(BaseUIManager);

std::vector<BaseUIOverlay*> BaseUIManager::GetAllObjectsInScene(const engine::World& world) {
  std::vector<BaseUIOverlay*> overlays;
  world.ForEachComponent([&](engine::Component& c) {
    if (auto* overlay = dynamic_cast<BaseUIOverlay*>(&c)) overlays.push_back(overlay);
  });
  return overlays;
}

void BaseUIManager::OnCreated() {
  // The list is complete before the loop starts, because Initialize may add a component to the
  // world.
  for (BaseUIOverlay* overlay : GetAllObjectsInScene(GetWorld())) {
    overlay->Owner().SetActive(true);
    overlay->Initialize();
  }
}
