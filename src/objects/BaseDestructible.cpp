/*
 * Turns the first contact with a target layer into one breakage: a sound, a log line, the
 * demolition and then the OnDestroyed event.
 */
#include "src/objects/BaseDestructible.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/destruction/Breakable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BaseDestructible);

void BaseDestructible::OnCreated() { _crumbleRigid = Owner().GetComponent<engine::Breakable>(); }

void BaseDestructible::OnContact(const engine::Contact& contact) {
  if (!contact.other || !_targetLayers.Contains(contact.other->Owner().Layer())) return;
  if (_isDestroyed) return;
  // Set ahead of the effects, so a further contact during the demolition or from a subscriber is
  // ignored.
  _isDestroyed = true;
  Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::CrateBreak);
  engine::Log::Write(Owner().Name() + " destroyed");
  // An obstacle without a breakable still counts as destroyed and is announced.
  if (_crumbleRigid) _crumbleRigid->Demolish();
  OnDestroyed.Pub(this);
}

}  // namespace Client::Scripts
