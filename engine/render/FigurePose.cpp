#include "engine/render/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
constexpr float kTau = 2.f * std::numbers::pi_v<float>;
}

Mat4 PoseMatrix(FigureKind kind, const Pose& pose) {
  float lean = 0.f, sway = 0.f, bob = 0.f;  // degrees forward, degrees to the right, metres up
  const float wave = std::sin(kTau * pose.cycle);
  if (kind == FigureKind::Vehicle) {
    // An idle engine shivers; a driving vehicle rocks back a little.
    bob = 0.015f * std::abs(wave);
    if (pose.state == PoseState::Drive) lean = -2.f;
  } else {
    switch (pose.state) {
      case PoseState::Locomotion:
        lean = 12.f * pose.run;
        sway = 4.f * pose.run * wave;
        bob = 0.08f * pose.run * std::abs(wave);
        break;
      case PoseState::Strike:
        lean = 30.f * std::sin(std::numbers::pi_v<float> * pose.progress);
        break;
      case PoseState::Caught:
        lean = -85.f * std::clamp(pose.progress, 0.f, 1.f);  // falls onto its back and stays there
        break;
      case PoseState::Cheer:
        bob = 0.25f * std::abs(wave);
        sway = 6.f * wave;
        break;
      case PoseState::Drive:
        break;
    }
  }
  // A positive turn about +X tips +Y towards +Z (forward); about +Z it tips +Y towards -X, so sway is negated.
  Mat4 m = glm::translate(Mat4(1.f), Vec3(0.f, bob, 0.f));
  m = glm::rotate(m, glm::radians(lean), kRight);
  return glm::rotate(m, glm::radians(-sway), kForward);
}

void ApplyFigurePose(const SceneObject& object, Mat4& model) {
  const Animator* animator = object.GetComponentInParent<Animator>();
  if (!animator || !animator->IsActiveAndEnabled()) return;
  const Transform& root = animator->GetTransform();
  // Posed in the figure's unscaled frame, so that a squashed figure still leans upright.
  const Mat4 frame = Compose(root.Position(), root.Rotation(), Vec3(1.f));
  model = frame * PoseMatrix(animator->Kind(), animator->CurrentPose()) * glm::inverse(frame) * model;
}

}  // namespace engine
