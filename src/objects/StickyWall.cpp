/*
 * Catches the lead on contact, with the enabled state of the wall's own collider as the armed
 * flag: SpikeTrap turns it on and the first accepted touch turns it off. The last wall also
 * reports to the player and may create the joint that UnFix destroys.
 */
#include "src/objects/StickyWall.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/objects/SpikeTrap.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(StickyWall);

using Managers::GameManager;

bool StickyWall::CanStick() const { return _collider && _collider->IsEnabled(); }

void StickyWall::CanStick(bool on) {
  if (_collider) _collider->SetEnabled(on);
}

void StickyWall::Fields(engine::FieldVisitor& v) {
  v("_targetLayers", _targetLayers);
  v("_isLastWall", _isLastWall);
  v("_shouldStick", _shouldStick);
  v("_shouldUnFix", _shouldUnFix);
  v("_trap", _trap);
  v("_breakForce", _breakForce, {0, 1e9});
}

void StickyWall::OnCreated() { _collider = Owner().GetComponent<engine::Collider>(); }

void StickyWall::OnTriggerBegin(engine::Collider& other) {
  if (GameManager::IsGameOver || !CanStick()) return;
  engine::SceneObject& touched = other.Owner();
  if (!_targetLayers.Contains(touched.Layer())) return;
  // The collider touched may sit below or above the player component, so both directions are
  // searched.
  BasePlayer* player = touched.GetComponentInParent<BasePlayer>();
  if (!player) player = touched.GetComponentInChildren<BasePlayer>();
  if (!player || !player->IsLead) return;
  // Disarmed before anything else happens, so that another collider of the same body is turned
  // away by the CanStick test.
  CanStick(false);
  if (_shouldStick) player->Owner().SetParent(&Owner());
  if (!_isLastWall) return;
  player->CompleteStickyTrap(_trap.Get());
  // A raycast trap gets no joint, which leaves _fixedJoint empty and UnFix with nothing to do.
  if (_trap && _trap->IsRaycastTrap) return;
  auto& joint = Owner().AddComponent<engine::FixedJoint>();
  joint.SetEnablePreprocessing(false);
  joint.SetBreakForce(_breakForce);
  joint.SetConnectedBody(player->RigidbodyPelvic.Get());
  _fixedJoint = &joint;
}

void StickyWall::UnFix() {
  if (_shouldUnFix && _fixedJoint) GetWorld().Destroy(*_fixedJoint);
}

}  // namespace Client::Scripts
