#pragma once
// The runtime's services, created in one fixed order. The executable and the test fixtures call this right after
// constructing a world, so that services sharing a stage always run in the same order, whatever the content asks
// for first, and go in the reverse order when the world ends.
#include "engine/core/World.h"

namespace engine {

// Creates, in this order: content, data folder, analytics, haptics, audio, pointer, UI (input), physics (physics
// step, interpolation), tweens, navigation (agents), animators, particles (animators), cameras and the renderer.
// Services a world already has keep their place. Returns `world`.
World& CreateServices(World& world);

}  // namespace engine
