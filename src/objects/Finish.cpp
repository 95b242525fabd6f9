#include "src/objects/Finish.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/objects/BaseTransport.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(Finish);

using Managers::GameManager;

void Finish::OnCreated() {
  engine::SceneObject* exit = Owner().Parent() ? Owner().Parent() : &Owner();
  _transport = exit->GetComponentInChildren<BaseTransport>();
}

void Finish::OnTriggerBegin(engine::Collider& other) {
  // A level that is over, lost on time or by its last lead, cannot be won as well.
  if (_isActivated || GameManager::IsGameOver) return;
  engine::SceneObject& touched = other.Owner();
  if (!_targetLayers.Contains(touched.Layer())) return;
  BasePlayer* player = touched.GetComponentInParent<BasePlayer>();
  if (!player || player->IsDead || !player->IsLead || !player->CanFinish()) return;
  _isActivated = true;
  GameManager::IsGameOver = true;
  // The run-to point keeps the lead's height: the vehicle's point may sit on its deck, above the floor.
  const engine::Vec3 lead = player->GetTransform().Position();
  const engine::Vec3 run = _transport && _transport->PointToRun ? _transport->PointToRun->GetTransform().Position() : lead;
  GameManager::OnFinish.Pub(player, engine::Vec3(run.x, lead.y, run.z));
}

const engine::Component* AsComponent(const Finish* finish) { return finish; }

engine::Ref<Finish> Crossing::FinishIn(const engine::SceneObject& level) {
  return level.GetComponentInChildren<Finish>();
}

}  // namespace Client::Scripts
