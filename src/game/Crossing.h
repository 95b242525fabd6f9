#pragma once
// Where the game's flow meets the classes of later folders, which it may not include (src/README.md): the
// prisoners (characters/), the traps and the finish (objects/) and the HUD and the lose screen (ui/). The flow
// names those classes by declaration only; everything else it needs of them is declared here and defined beside
// each class, in its own folder. The channels stay members of their classes: these are the same channels under
// the names the flow uses.
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/core/UniState.h"

namespace Client::Scripts {

class BasePlayer;
class BaseTrap;
class Finish;

// Seen as components (src/core/Declared.h); defined in BasePlayer.cpp, BaseTrap.cpp and Finish.cpp.
const engine::Component* AsComponent(const BasePlayer* player);
const engine::Component* AsComponent(const BaseTrap* trap);
const engine::Component* AsComponent(const Finish* finish);

namespace Crossing {

// BaseFollower::Lead, BaseFollower::OnLeadKilled and BaseFollower::OnPlayerFree (characters/BaseFollower.h).
extern EventSystem::UniState<engine::Ref<BasePlayer>>& Lead;
extern EventSystem::UniEvent<>& OnLeadKilled;
extern EventSystem::UniEvent<BasePlayer*>& OnPlayerFree;
// BasePlayer::OnRespawned (characters/BasePlayer.h).
extern EventSystem::UniEvent<>& OnRespawned;
// GameOverlay::OnTimerEnd (ui/GameOverlay.h).
extern EventSystem::UniEvent<>& OnTimerEnd;
// LoseOverlay::OnLose (ui/LoseOverlay.h).
extern EventSystem::UniEvent<>& OnLose;

// Of a prisoner (characters/BasePlayer.cpp):
// Lists `field` with `visitor` under `name`, as a reference to a BasePlayer.
void VisitField(engine::FieldVisitor& visitor, std::string_view name, engine::Ref<BasePlayer>& field);
// Appends every BasePlayer on `level` and its active descendants, depth first.
void CollectPlayers(const engine::SceneObject& level, std::vector<engine::Ref<BasePlayer>>& out);
// A reference to `player`, who may be null.
engine::Ref<BasePlayer> RefTo(BasePlayer* player);
// His role flags IsLead and IsDead, and BasePlayer::SetLead.
bool IsLead(const BasePlayer& player);
bool IsDead(const BasePlayer& player);
void SetLead(BasePlayer& player);

// Of the level objects (objects/Finish.cpp, objects/BaseTrap.cpp):
// The first Finish on `level` or its active descendants, depth first; none without one.
engine::Ref<Finish> FinishIn(const engine::SceneObject& level);
// BaseTrap::CamCutEnabled.
bool CamCutEnabled(const BaseTrap& trap);

// Of the HUD (ui/GameOverlay.cpp): shows GameOverlay::Instance with its own duration and hands it the level's
// `secondsToPlay`; nothing without a HUD.
void ShowHud(int secondsToPlay);

}  // namespace Crossing

}  // namespace Client::Scripts
