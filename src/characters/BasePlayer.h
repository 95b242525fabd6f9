#pragma once
// A prisoner of a level. Its roles and behaviour arrive with the characters; the level only collects them.
#include "src/core/BaseEntity.h"

namespace Client::Scripts {

class BasePlayer : public BaseEntity {
  ENGINE_COMPONENT(BasePlayer)
};

}  // namespace Client::Scripts
