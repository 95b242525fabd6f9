#include "src/objects/BaseTrap.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BaseTrap);

using Managers::GameManager;

namespace {
// Every trap that exists, attached or not. The downward test asks for the trap of each hit, mostly a prisoner's
// bone deep in his figure: scanning these few is far cheaper than a dynamic cast over every component up the tree.
std::vector<const BaseTrap*> traps;
}  // namespace

BaseTrap::BaseTrap() { traps.push_back(this); }

BaseTrap::~BaseTrap() { std::erase(traps, this); }

void BaseTrap::Fields(engine::FieldVisitor& v) {
  v("_collider", _collider);
  v("_targetLayers", _targetLayers);
  v("_isAlwaysActive", _isAlwaysActive);
  v("CamCutEnabled", CamCutEnabled);
  v("IsRaycastTrap", IsRaycastTrap);
  v("RagDollOnStart", RagDollOnStart);
}

void BaseTrap::OnTriggerBegin(engine::Collider& other) {
  if (GameManager::IsGameOver || IsRaycastTrap || (_isActivated && !_isAlwaysActive)) return;
  if (!_targetLayers.Contains(other.Owner().Layer())) return;
  BasePlayer* player = other.Owner().GetComponentInParent<BasePlayer>();
  if (!player || player->IsDead || !player->IsLead || player->IsCatched) return;
  if (_isAlwaysActive) {
    // Asked before this collider is added, or it would find itself and the trap would not fire.
    const bool entered = HasInside(*player);
    inside.emplace_back(&other);
    // When two colliders of the lead enter, the first fires the trap and the second is just
    // recorded, which keeps him inside until both have left.
    if (entered) return;
  } else if (_collider) {
    _collider->SetEnabled(false);
  }
  _isActivated = true;
  Activate(player);
  OnTrapActivated.Pub(this);
}

void BaseTrap::OnTriggerEnd(engine::Collider& other) {
  // One-time traps record nothing, so for them this finds nothing to erase.
  std::erase_if(inside, [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
}

bool BaseTrap::HasInside(const BasePlayer& player) {
  // A collider switched off or taken away inside the volume leaves without an end hook: it no longer counts.
  std::erase_if(inside, [](const engine::Ref<engine::Collider>& c) { return !c || !c->IsActiveAndEnabled(); });
  return std::any_of(inside.begin(), inside.end(), [&](const engine::Ref<engine::Collider>& c) {
    return c->Owner().GetComponentInParent<BasePlayer>() == &player;
  });
}

const engine::Component* AsComponent(const BaseTrap* trap) { return trap; }

bool Crossing::CamCutEnabled(const BaseTrap& trap) { return trap.CamCutEnabled; }

BaseTrap* Crossing::TrapOf(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    const bool owns = std::any_of(traps.begin(), traps.end(),
                                  [o](const BaseTrap* t) { return t->IsAttached() && &t->Owner() == o; });
    if (owns) return o->GetComponent<BaseTrap>();  // the first of its own, as components are looked up
  }
  return nullptr;
}

engine::Ref<BaseTrap> Crossing::RefTo(BaseTrap* trap) { return trap; }

void Crossing::Activate(BaseTrap& trap, BasePlayer* player) { trap.Activate(player); }

bool Crossing::RagDollOnStart(const BaseTrap& trap) { return trap.RagDollOnStart; }

bool Crossing::IsRaycastTrap(const BaseTrap& trap) { return trap.IsRaycastTrap; }

}  // namespace Client::Scripts
