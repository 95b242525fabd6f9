#include "src/characters/BasePlayer.h"

#include "engine/content/Content.h"
#include "src/characters/BaseFollower.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BasePlayer);

namespace {
constexpr float kLeadSpeed = 4.5f;
constexpr int kLeadPriority = 1;
constexpr float kFreeSpeed = 3.5f;
}  // namespace

void BasePlayer::OnFirstFrame() {
  if (IsLead) {
    SetLead();
    BaseFollower::Lead.Value(this);
  } else if (IsFree) {
    SetFree();
  }
}

void BasePlayer::SetLead() {
  if (_navAgent) {
    _navAgent->SetSpeed(kLeadSpeed);
    if (_navAgent->HasPath()) _navAgent->DropPath();
    _navAgent->SetAvoidancePriority(kLeadPriority);
  }
  IsFree = true;
  IsLead = true;
}

void BasePlayer::SetFree() {
  if (_navAgent) _navAgent->SetSpeed(kFreeSpeed);
  BaseFollower::OnPlayerFree.Pub(this);
  IsFree = true;
}

void BasePlayer::Move(const engine::Vec3& offset) {
  if (IsLead) BaseHuman::Move({offset.x, 0.f, offset.y});
}

}  // namespace Client::Scripts
