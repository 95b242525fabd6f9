#include "src/characters/BasePlayer.h"

#include "engine/content/Content.h"
#include "src/characters/BaseFollower.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BasePlayer);

void BasePlayer::OnFirstFrame() {
  if (IsLead) {
    SetLead();
    BaseFollower::Lead.Value(this);
  } else if (IsFree) {
    SetFree();
  }
}

void BasePlayer::SetLead() {
  IsFree = true;
  IsLead = true;
}

void BasePlayer::SetFree() {
  BaseFollower::OnPlayerFree.Pub(this);
  IsFree = true;
}

}  // namespace Client::Scripts
