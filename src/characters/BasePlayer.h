#pragma once
// A prisoner of a level, in one of the roles prisoner, free, lead and dead. The role flags are never cleared.
#include "src/core/BaseEntity.h"

namespace Client::Scripts {

class BasePlayer : public BaseEntity {
  ENGINE_COMPONENT(BasePlayer)

 public:
  bool IsDead = false;
  bool IsLead = false;
  bool IsFree = false;
  bool IsOnTrap = false;
  bool IsCatched = false;

  // Content presets the starting role through IsLead and IsFree.
  void Fields(engine::FieldVisitor& v) override {
    v("IsLead", IsLead);
    v("IsFree", IsFree);
  }
  // A preset lead takes the role and announces himself on BaseFollower::Lead; a preset free player is freed.
  void OnFirstFrame() override;

  // Gives the lead role; the caller announces the new lead.
  void SetLead();
  // Gives the free role and announces it on BaseFollower::OnPlayerFree, on every call.
  void SetFree();
};

}  // namespace Client::Scripts
