#pragma once
// Our figures are simple bodies posed as a whole from their animator: they lean, bob and sway about their feet
// (the animator's object's origin) with the pose of the last evaluation.
#include "engine/animation/Figure.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// The pose as a movement in the figure's own space (origin at its feet, +Z forward).
Mat4 PoseMatrix(FigureKind kind, const Pose& pose);

// Applies the pose of the nearest enabled animator at or above `object` to its local-to-world matrix `model`;
// leaves `model` as it is when there is none.
void ApplyFigurePose(const SceneObject& object, Mat4& model);

}  // namespace engine
