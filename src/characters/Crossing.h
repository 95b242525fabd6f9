#pragma once
// Where the characters meet the classes of later folders, which they may not include (src/README.md): the guards
// (guards/) and the traps (objects/). What the prisoners need of them is declared here and defined beside each
// class, in its own folder; the channel stays a member of its class, and this is the same channel.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/game/Crossing.h"

namespace Client::Scripts::Crossing {

// BaseSecurity::OnPlayerCatched (guards/BaseSecurity.h).
extern EventSystem::UniEvent<BasePlayer*>& OnPlayerCatched;

// Of a trap (objects/BaseTrap.cpp):
// The BaseTrap on `object` or its nearest ancestor with one; null for none.
BaseTrap* TrapOf(const engine::SceneObject& object);
// A reference to `trap`, which may be null.
engine::Ref<BaseTrap> RefTo(BaseTrap* trap);
// BaseTrap::Activate.
void Activate(BaseTrap& trap, BasePlayer* player);
// BaseTrap::RagDollOnStart and BaseTrap::IsRaycastTrap.
bool RagDollOnStart(const BaseTrap& trap);
bool IsRaycastTrap(const BaseTrap& trap);

}  // namespace Client::Scripts::Crossing
