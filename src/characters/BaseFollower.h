#pragma once
// Followers trail the lead. The channels about the lead live here.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/BasePlayer.h"
#include "src/core/UniState.h"

namespace Client::Scripts {

class BaseFollower : public engine::Component {
  ENGINE_COMPONENT(BaseFollower)

 public:
  // The current lead; none until a lead announces himself.
  static inline EventSystem::UniState<engine::Ref<BasePlayer>> Lead{"BaseFollower.Lead"};
  // A death has been shown; the lead passes on or the level is lost.
  static inline EventSystem::UniEvent<> OnLeadKilled{"BaseFollower.OnLeadKilled"};
  // The moving lead took a step; the point is his new destination on the navigation mesh.
  static inline EventSystem::UniEvent<engine::Vec3> OnLeadMoved{"BaseFollower.OnLeadMoved"};
  // A player was freed and may lead later.
  static inline EventSystem::UniEvent<BasePlayer*> OnPlayerFree{"BaseFollower.OnPlayerFree"};
};

}  // namespace Client::Scripts
