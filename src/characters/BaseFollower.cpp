#include "src/characters/BaseFollower.h"

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BaseFollower);

namespace {
constexpr double kStopDelay = 3.0;

// -1 or 1 from a coin, times a magnitude in [0, 1] drawn after it.
float SignedUnit() {
  const int k = engine::Random::Range(0, 2);
  const float m = engine::Random::Value();
  return m * static_cast<float>(2 * k - 1);
}

// The delayed stop of a follow step.
InvokeHandler::Callback StopOf(BasePlayer* player) {
  return InvokeHandler::Callback(static_cast<BaseHuman*>(player), &BaseHuman::StopMovement);
}
}  // namespace

void BaseFollower::OnCreated() {
  const float x = SignedUnit();
  const float z = SignedUnit();
  _randomPos = {x, 0.f, z};
  _stepOffset = engine::Random::Range(_stepOffsetMin, _stepOffsetMax);
  OnLeadMoved.Sub(this, &BaseFollower::OnLeadMovedAction);
  Managers::GameManager::OnPlayerDead.Sub(this, &BaseFollower::OnPlayerDead);
}

void BaseFollower::OnPlayerDead(BasePlayer* dead, BaseTrap*) {
  BasePlayer* player = _player.Get();
  if (!dead || !dead->IsLead || !player || player == dead || player->IsDead || !player->IsFree) return;
  // The group halts while the death is shown, so that the one who takes over starts where he stood when the lead
  // fell, not on a trap he walked onto meanwhile. The stop still pending would halt him again, maybe as the new lead
  // under the player's finger.
  InvokeHandler::CancelInvoke(StopOf(player), &Owner());
  player->StopMovement();
}

void BaseFollower::OnLeadMovedAction(const engine::Vec3& position) {
  BasePlayer* player = _player.Get();
  if (!player || player->IsLead || player->IsDead || !player->IsFree || Managers::GameManager::IsGameOver) return;
  const engine::Vec3 here = GetTransform().Position();
  if (glm::distance(position, here) <= _stepOffset) return;
  player->SetDestination({_randomPos.x + (here.x + position.x) / 2.f, position.y,
                          _randomPos.z + (here.z + position.z) / 2.f});
  // Each step pushes the stop back: the follower halts three seconds after the lead's last step.
  const InvokeHandler::Callback stop = StopOf(player);
  InvokeHandler::CancelInvoke(stop, &Owner());
  InvokeHandler::Invoke(stop, kStopDelay, &Owner(), true);
}

EventSystem::UniState<engine::Ref<BasePlayer>>& Crossing::Lead = BaseFollower::Lead;
EventSystem::UniEvent<>& Crossing::OnLeadKilled = BaseFollower::OnLeadKilled;
EventSystem::UniEvent<BasePlayer*>& Crossing::OnPlayerFree = BaseFollower::OnPlayerFree;

}  // namespace Client::Scripts
