/*
 * Rocks the truck on an endless tween and answers two events: the finish starts a routine that
 * destroys the waiting prisoners step by step, and the departure destroys the rest at once and
 * starts the drive. Both walk _waitingFreePrisoners and test each reference, and neither erases
 * entries, so the routine's index stays valid if they overlap.
 */
#include "src/objects/TransportTruck.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(TransportTruck);

namespace {

constexpr float kShakeCycle = 1.f;
const engine::ShakeSettings kRocking{engine::Vec3(0.2f), 4, 90.f, true};
constexpr float kRemovalStep = 0.25f;
constexpr float kDriveDelay = 0.1f;

}  // namespace

void TransportTruck::Fields(engine::FieldVisitor& v) {
  BaseTransport::Fields(v);
  v("_pointToDrive", _pointToDrive);
  v("_waitingFreePrisoners", _waitingFreePrisoners);
  v("_animator", _animator);
}

void TransportTruck::OnFirstFrame() {
  _tweenShakeRot = GetWorld()
                       .Get<engine::Tweens>()
                       .ShakeRotation(GetTransform(), kShakeCycle, kRocking)
                       .Repeated(-1, engine::LoopMode::Incremental);
}

void TransportTruck::OnFinish() { StartRoutine(RemoveWaitingPrisoners()); }

engine::Routine TransportTruck::RemoveWaitingPrisoners() {
  for (std::size_t i = 0; i < _waitingFreePrisoners.size(); ++i) {
    // The wait precedes each removal, so three prisoners go about 0.25, 0.5 and 0.75 s after the
    // finish.
    co_await engine::WaitSeconds{kRemovalStep};
    // One the departure has removed already is left alone.
    if (engine::SceneObject* waiting = _waitingFreePrisoners[i].Get()) GetWorld().Destroy(*waiting);
  }
}

void TransportTruck::OnReadyToDrive() {
  BaseTransport::OnReadyToDrive();
  if (_animator) _animator->Fire(Drive);
  for (auto& waiting : _waitingFreePrisoners)
    if (waiting) GetWorld().Destroy(*waiting);
  // Without a point no drive is started here, though the animation and the removal above still
  // happen.
  if (_pointToDrive)
    GetWorld()
        .Get<engine::Tweens>()
        .Move(GetTransform(), _pointToDrive->GetTransform().Position(), _driveDuration)
        .Delayed(kDriveDelay);
}

}  // namespace Client::Scripts
