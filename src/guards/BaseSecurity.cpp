/*
 * Drives a guard from swaying, through a chase, to a catch. A sighting published by a cone reaches
 * OnDetect, which stops the sway and starts CatchCoroutine; that routine renews the destination
 * every frame and ends in Catch or OnEnemyDisappeared. Meanwhile OnFrame turns the guard towards
 * wherever the agent is steering. _isDetected blocks further sightings during a chase and is
 * cleared only when the prisoner is lost, so after a catch it stays set and the guard does not
 * start again.
 */
#include "src/guards/BaseSecurity.h"

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/characters/Walking.h"
#include "src/game/GameManager.h"
#include "src/guards/ViewportGenerator.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BaseSecurity);

using Managers::GameManager;

namespace {
// Every guard sways alike: these are not content.
constexpr float kMaxRotAngle = 3.f;
constexpr float kMinRotDuration = 1.f;
constexpr float kMaxRotDuration = 2.f;

constexpr int kPriorityAtFinish = 99;  // the least important: every prisoner runs through
constexpr float kStepOntoSpotSeconds = 1.f;
}  // namespace

void BaseSecurity::Fields(engine::FieldVisitor& v) {
  v("_navMeshAgent", _navMeshAgent);
  v("_animator", _animator);
  v("_viewportGenerator", _viewportGenerator);
  v("_distanceToCatch", _distanceToCatch, {0, 100});
  v("_easesTypes", _easesTypes);
}

void BaseSecurity::OnCreated() {
  OnEnemyDetected.Sub(this, &BaseSecurity::OnDetect);
  GameManager::OnFinish.Sub(this, &BaseSecurity::OnFinish);
  Rotate();
}

void BaseSecurity::OnFrame() {
  if (_animator) {
    engine::Transform& model = _animator->GetTransform();
    const engine::Vec3 p = model.LocalPosition();
    model.SetLocalPosition({p.x, 0.f, p.z});
  }
  if (!_navMeshAgent) return;
  // A disabled agent (after a catch) has nothing to steer for; the catch turns the guard itself.
  if (_navMeshAgent->IsEnabled()) RotateTowardsPos(_navMeshAgent->SteeringTarget());
  if (_animator) _animator->SetNumber(Speed, glm::length(_navMeshAgent->Velocity()));
}

void BaseSecurity::Rotate() {
  // Content without eases would leave nothing to pick from: the tweens' own default serves instead.
  const engine::Ease ease =
      _easesTypes.empty()
          ? engine::kDefaultEase
          : _easesTypes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_easesTypes.size())))];
  // The length of one leg, so a full sway takes twice as long: 1.5 gives 3 seconds.
  const float duration = engine::Random::Range(kMinRotDuration, kMaxRotDuration);
  engine::Transform& transform = GetTransform();
  // The target is relative to the current rotation. As the second leg returns to the start,
  // successive cycles do not add up to a drift.
  const engine::Quat target = engine::EulerToQuat(transform.LocalEuler() + engine::Vec3(0.f, kMaxRotAngle, 0.f));
  _rotTween = GetWorld()
                  .Get<engine::Tweens>()
                  .RotateLocal(transform, target, duration)
                  .Eased(ease)
                  .Repeated(2, engine::LoopMode::Yoyo)
                  .TiedTo(*this)
                  .WhenDone([this] { Rotate(); });
}

void BaseSecurity::OnDetect(BaseSecurity* security, BasePlayer* prisoner) {
  // The event is shared by all guards, so each one has to pick out its own sightings.
  if (_isDetected || security != this) return;
  _isDetected = true;
  Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::Alert);
  // The sway and the steering in OnFrame both write this transform's rotation, so the sway must
  // end before the chase begins.
  _rotTween.Kill();
  StartFollow(prisoner);
}

void BaseSecurity::StartFollow(BasePlayer* prisoner) {
  _detectedPlayer = prisoner;
  // Stops the old routine while its handle is still held; overwriting the handle first would leave
  // two chases running.
  StopRoutine(_catchCoroutine);
  _catchCoroutine = StartRoutine(CatchCoroutine());
}

engine::Routine BaseSecurity::CatchCoroutine() {
  for (;;) {
    // Checked anew on every step, since the prisoner may vanish or stop being a valid target
    // between frames.
    if (!_detectedPlayer || !_detectedPlayer->CanCopRunToMe()) {
      OnEnemyDisappeared();
      co_return;
    }
    const engine::Vec3 at = _detectedPlayer->GetTransform().Position();
    MoveTo(at);
    // Being in range only allows an attempt: Catch may still decline, and then the loop carries on
    // to the next frame.
    if (glm::distance(GetTransform().Position(), at) <= _distanceToCatch) {
      Catch();
      // Ends here even on the first step, before the routine's handle is known.
      if (_isCatched) co_return;
    }
    co_await engine::NextFrame{};
  }
}

void BaseSecurity::Catch() {
  BasePlayer* prisoner = _detectedPlayer.Get();
  if (_isCatched || !prisoner) return;
  // The chase goes on, and its next step ends it.
  if (prisoner->IsDead || prisoner->IsOnTrap || !prisoner->IsLead) return;
  // Set before publishing, so a listener that leads back into Catch returns at once and the
  // prisoner is announced a single time.
  _isCatched = true;
  OnPlayerCatched.Pub(prisoner);
  Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::Caught);
  StopRoutine(_catchCoroutine);
  // A disabled agent also stops the steering in OnFrame, which would otherwise compete with the
  // turning tween started below.
  if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
  if (_animator) _animator->Fire(Attack);
  if (_viewportGenerator) _viewportGenerator->Owner().SetActive(false);
  auto& tweens = GetWorld().Get<engine::Tweens>();
  engine::Transform& transform = GetTransform();
  // The spot is optional: without one the guard turns where it stands. Its position is read once,
  // so the step does not follow a spot that moves later. Step and turn take the same second and
  // end together.
  if (prisoner->CopsPosToAttack)
    tweens.Move(transform, prisoner->CopsPosToAttack->GetTransform().Position(), kStepOntoSpotSeconds);
  tweens.Rotate(transform, engine::EulerToQuat(prisoner->AnimatorRotation()), kStepOntoSpotSeconds);
}

void BaseSecurity::OnEnemyDisappeared() {
  if (_viewportGenerator) _viewportGenerator->SetMaterial(false);
  // Clearing the flag lets the next sighting start a new chase.
  _isDetected = false;
  _detectedPlayer = nullptr;
  if (_navMeshAgent && _navMeshAgent->IsOnMesh()) _navMeshAgent->SetStopped(true);
}

void BaseSecurity::SetDestination(const engine::Vec3& position) {
  Walking::WalkTo(_navMeshAgent.Get(), position);
}

void BaseSecurity::RotateTowardsPos(const engine::Vec3& position) {
  // Takes the rotation away from the agent, so that the turn below is the only one applied while
  // walking.
  if (_navMeshAgent) _navMeshAgent->SetUpdateRotation(false);
  // Flattened first: a target straight above or below gives no heading and leaves the guard as it is.
  engine::Vec3 toward = position - GetTransform().Position();
  toward.y = 0.f;
  // Also keeps normalize from dividing by a length of zero or close to it.
  if (glm::length(toward) <= Walking::kMinDirection) return;
  const engine::Quat heading = engine::LookRotation(glm::normalize(toward), engine::kUp);
  // The step scales with the frame time: at 400 degrees per second, a frame of 0.02 seconds turns
  // the guard by at most 8 degrees.
  GetTransform().SetRotation(Walking::TurnTowards(GetTransform().Rotation(), heading, GetWorld().GetTime().deltaTime));
}

// The arguments are ignored: whoever finishes, every subscribed guard that has an agent gives way.
void BaseSecurity::OnFinish(BasePlayer*, engine::Vec3) {
  if (_navMeshAgent) _navMeshAgent->SetAvoidancePriority(kPriorityAtFinish);
}

// A second name for the same event, not a copy: subscribers through either name receive the same
// catches.
EventSystem::UniEvent<BasePlayer*>& Crossing::OnPlayerCatched = BaseSecurity::OnPlayerCatched;

}  // namespace Client::Scripts
