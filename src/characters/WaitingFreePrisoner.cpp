/*
 * Books one delayed call per prisoner, which varies his animator's speed and then fires HappyStay.
 */
#include "src/characters/WaitingFreePrisoner.h"

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "src/core/InvokeHandler.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(WaitingFreePrisoner);

namespace {

constexpr float kDelayMin = 0.1f;
constexpr float kDelayMax = 0.75f;
constexpr float kSpeedSpread = 0.3f;

}  // namespace

void WaitingFreePrisoner::OnCreated() {
  // Owned by the prisoner's object, the call is dropped if that object goes first.
  InvokeHandler::Invoke(InvokeHandler::Callback(this, &WaitingFreePrisoner::StartCheering),
                        engine::Random::Range(kDelayMin, kDelayMax), &Owner(), true);
}

void WaitingFreePrisoner::StartCheering() {
  if (!_animator) return;
  // The spread is added, not multiplied: a speed of 1 becomes 0.7 to 1.3.
  _animator->SetPlaybackSpeed(_animator->PlaybackSpeed() + engine::Random::Range(-kSpeedSpread, kSpeedSpread));
  _animator->Fire(HappyStay);
}

}  // namespace Client::Scripts
