#include "engine/render/FigurePose.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace engine {

Mat4 BodyPoseMatrix(const Pose& pose) {
  // Idling it shivers; under way it rocks back a little.
  const float bob = 0.015f * std::abs(std::sin(2.f * std::numbers::pi_v<float> * pose.cycle));
  const float lean = pose.clip == Clip::Travel ? -2.f : 0.f;
  // A positive turn about +X tips +Y towards +Z (forward).
  return glm::rotate(glm::translate(Mat4(1.f), Vec3(0.f, bob, 0.f)), glm::radians(lean), kRight);
}

void ApplyFigurePose(const SceneObject& object, Mat4& model) {
  const Animator* animator = object.GetComponentInParent<Animator>();
  const Figure* figure = animator ? animator->GetFigure() : nullptr;
  if (!figure || figure->Rigging() != Rig::Body || !animator->IsActiveAndEnabled()) return;
  const Transform& root = animator->GetTransform();
  // Posed in the body's unscaled frame, so that a squashed body still rocks upright.
  const Mat4 frame = Compose(root.Position(), root.Rotation(), Vec3(1.f));
  model = frame * BodyPoseMatrix(animator->CurrentPose()) * glm::inverse(frame) * model;
}

}  // namespace engine
