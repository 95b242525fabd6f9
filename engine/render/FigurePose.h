#pragma once
// Vehicles are posed as a whole from their animator: they shiver, bob and rock about their wheels (the animator's
// object's origin) with the pose of the last evaluation. Human figures move their own bones (Clips.h).
#include "engine/animation/Figure.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// A vehicle's pose as a movement in its own space (origin on the ground, +Z forward).
Mat4 VehiclePoseMatrix(const Pose& pose);

// Applies the pose of the nearest enabled vehicle animator at or above `object` to its local-to-world matrix
// `model`; leaves `model` as it is when there is none.
void ApplyFigurePose(const SceneObject& object, Mat4& model);

}  // namespace engine
