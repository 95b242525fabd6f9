#pragma once
// A figure rigged as a body (Figure.h) is posed as a whole from its animator: it shivers and bobs about the
// animator's object's origin, where it stands on the ground, with the cycle of the last evaluation, and leans back
// while under way. A skeleton moves its own bones (Clips.h).
#include "engine/animation/Figure.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// A body's pose as a movement in its own space (origin on the ground, +Z forward).
Mat4 BodyPoseMatrix(const Pose& pose);

// Applies the pose of the nearest enabled animator at or above `object`, when its figure is a body, to the
// object's local-to-world matrix `model`; leaves `model` as it is otherwise.
void ApplyFigurePose(const SceneObject& object, Mat4& model);

}  // namespace engine
