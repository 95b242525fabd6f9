/*
 * Holds two endless shake tweens from the first frame until departure, when both are killed and
 * one upward move takes over the transform.
 */
#include "src/objects/TransportHelicopter.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(TransportHelicopter);

namespace {

constexpr float kSwayCycle = 2.f;
const engine::ShakeSettings kSway{engine::Vec3(0.1f), 2, 90.f, true};
constexpr float kClimb = 20.f;

}  // namespace

void TransportHelicopter::OnFirstFrame() {
  auto& tweens = GetWorld().Get<engine::Tweens>();
  _tweenShakePos = tweens.ShakePosition(GetTransform(), kSwayCycle, kSway).Repeated(-1, engine::LoopMode::Incremental);
  _tweenShakeRot = tweens.ShakeRotation(GetTransform(), kSwayCycle, kSway).Repeated(-1, engine::LoopMode::Incremental);
}

void TransportHelicopter::OnReadyToDrive() {
  BaseTransport::OnReadyToDrive();
  // The position shake must end first, or it and the climb would drive the same transform.
  _tweenShakePos.Kill();
  _tweenShakeRot.Kill();
  // From y = 3 the climb ends at y = 23.
  const engine::Vec3 at = GetTransform().Position();
  GetWorld().Get<engine::Tweens>().Move(GetTransform(), engine::Vec3(at.x, at.y + kClimb, at.z), _driveDuration);
}

}  // namespace Client::Scripts
