#pragma once
// The scene every run starts from: the managers, the overlays and the finish scene, from scenes/start.json under
// the content folder. The executable, the tests and the benchmarks that play the game build it here.
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Client::Scripts {

// Relative to the content folder.
inline constexpr const char* kStartScene = "scenes/start.json";

// Builds the start scene from the world's content folder into `world` and returns its root; null, with what kept
// it from loading appended to `errors`, when it does not load.
engine::SceneObject* BuildStartScene(engine::World& world, std::vector<engine::ContentError>& errors);

}  // namespace Client::Scripts
