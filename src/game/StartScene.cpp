/*
 * Loads the start template through the world's Content and instantiates it only if that load
 * returned something.
 */
#include "src/game/StartScene.h"

namespace Client::Scripts {

engine::SceneObject* BuildStartScene(engine::World& world, std::vector<engine::ContentError>& errors) {
  const auto scene = world.Get<engine::Content>().LoadTemplate(kStartScene, errors);
  return scene ? &engine::Instantiate(world, *scene) : nullptr;
}

}  // namespace Client::Scripts
