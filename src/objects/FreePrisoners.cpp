/*
 * Opens a cell by touch or by trap, with _trap choosing the route. Trap firings arrive on a
 * channel shared by all traps, so each cell picks out its own. Both routes end in Activate.
 */
#include "src/objects/FreePrisoners.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "src/characters/BasePlayer.h"
#include "src/game/Level.h"
#include "src/objects/BaseDoor.h"
#include "src/objects/BaseTrap.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(FreePrisoners);

namespace {
// Free, living prisoners a trap cell needs when its trap fires (the lead among them).
constexpr long kFreeToOpen = 2;
}  // namespace

void FreePrisoners::Fields(engine::FieldVisitor& v) {
  v("_targetLayers", _targetLayers);
  v("_players", _players);
  v("_trap", _trap);
  v("_door", _door);
}

void FreePrisoners::OnCreated() { BaseTrap::OnTrapActivated.Sub(this, &FreePrisoners::OnTrapActivated); }

void FreePrisoners::OnTriggerBegin(engine::Collider& other) {
  if (_isActivated || _trap) return;
  if (!_targetLayers.Contains(other.Owner().Layer())) return;
  const BasePlayer* player = other.Owner().GetComponentInParent<BasePlayer>();
  if (player && !player->IsDead && player->IsLead) Activate();
}

void FreePrisoners::OnTrapActivated(BaseTrap* trap) {
  const long free = std::count_if(Level::Players.begin(), Level::Players.end(),
                                  [](const engine::Ref<BasePlayer>& p) { return p && p->IsFree && !p->IsDead; });
  // A lead on his own counts 1 and opens nothing; one free follower makes it 2. Testing _trap
  // first keeps a null argument from matching a cell without a trap.
  if (free >= kFreeToOpen && _trap && trap == _trap.Get()) Activate();
}

void FreePrisoners::Activate() {
  // Only the contact rule reads this flag. A trap cell can come through here again, and then
  // ForceOpen does nothing if the door is still open.
  _isActivated = true;
  bool freed = false;  // the cell sounds once, however many it lets out
  for (const auto& player : _players) {
    if (!player) continue;
    const bool caged = !player->IsFree;
    player->SetRelease();
    // Only a change from caged to free counts, so prisoners already free or still locked in cause
    // no sound.
    freed |= caged && player->IsFree;
  }
  if (freed) Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::Freed);
  if (_door) _door->ForceOpen();
}

}  // namespace Client::Scripts
