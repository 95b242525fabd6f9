#pragma once
// Navigation build input from a scene: the static colliders of an object tree.
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavData.h"

namespace engine {

class SceneObject;

// The enabled solid colliders of `root` and its active descendants that move with no rigid body and are not for
// queries only, in world space.
// Those on an object whose layer is in `floors` are walkable; the rest block. Spheres and capsules block as their
// bounding boxes; a mesh collider is a floor only where its triangles run clockwise seen from above. Every
// blocker's box, enabled or not, marks ground that it may shut.
NavBuildInput GatherNavInput(const SceneObject& root, LayerMask floors = Layers::Mask({"Floor"}));

}  // namespace engine
