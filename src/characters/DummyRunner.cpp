/*
 * Keeps a figure's run animation going slowly and fires its attack whenever a randomly drawn time
 * has passed. OnCreated draws the first time and each strike draws the next.
 */
#include "src/characters/DummyRunner.h"

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(DummyRunner);

namespace {
constexpr float kPlaybackSpeed = 0.3f;
constexpr int kAttackGapMin = 5;   // seconds, inclusive
constexpr int kAttackGapEnd = 15;  // seconds, exclusive
}  // namespace

void DummyRunner::OnCreated() {
  if (_animator) _animator->SetPlaybackSpeed(kPlaybackSpeed);
  _nextAttackTime = NextAttackTime();
  if (_animator) _animator->SetNumber(Speed, 1.f);
}

void DummyRunner::OnPhysicsStep() {
  if (GetWorld().GetTime().time <= _nextAttackTime) return;
  // Counted from now and not from the time that was due, so a long frame brings one strike, not
  // several.
  _nextAttackTime = NextAttackTime();
  if (_animator) _animator->Fire(Attack);
}

float DummyRunner::NextAttackTime() const {
  return static_cast<float>(GetWorld().GetTime().time) +
         static_cast<float>(engine::Random::Range(kAttackGapMin, kAttackGapEnd));
}

}  // namespace Client::Scripts
