#pragma once
// A guard. What the rest of the game reads of it so far: the announcement of a catch.
#include "engine/core/Component.h"
#include "src/characters/BasePlayer.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts {

class BaseSecurity : public engine::Component {
  ENGINE_COMPONENT(BaseSecurity)

 public:
  // A guard has caught this prisoner.
  static inline EventSystem::UniEvent<BasePlayer*> OnPlayerCatched{"BaseSecurity.OnPlayerCatched"};
};

}  // namespace Client::Scripts
