#pragma once
// A prisoner of a level, in one of the roles prisoner, free, lead and dead. The role flags are never cleared.
#include "src/characters/BaseHuman.h"

namespace Client::Scripts {

class BasePlayer : public BaseHuman {
  ENGINE_COMPONENT(BasePlayer)

 public:
  // A preset lead takes the role and announces himself on BaseFollower::Lead; a preset free player is freed.
  void OnFirstFrame() override;

  // Gives the lead role (agent speed 4.5, avoidance priority 1, path dropped); the caller announces the new lead.
  void SetLead();
  // Gives the free role (agent speed 3.5) and announces it on BaseFollower::OnPlayerFree, on every call.
  void SetFree();
  // Only for the lead: a camera-relative step with the screen offset (x right, y up), see BaseHuman::Move.
  void Move(const engine::Vec3& offset);
};

}  // namespace Client::Scripts
