#pragma once
// The exit of a level, in front of its escape vehicle. The level finds it on load and aims its finish camera at
// it; reaching it ends the level.
#include "engine/core/Component.h"

namespace Client::Scripts {

class Finish : public engine::Component {
  ENGINE_COMPONENT(Finish)
};

}  // namespace Client::Scripts
