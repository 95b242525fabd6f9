/*
 * Turns target entries and exits into Open and Close calls on the subclass, with isOpened letting
 * only real changes of state through.
 */
#include "src/objects/BaseDoor.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Client::Scripts {

void BaseDoor::Fields(engine::FieldVisitor& v) { v("_targetLayers", _targetLayers); }

bool BaseDoor::IsTarget(const engine::Collider* c) const { return c && _targetLayers.Contains(c->Owner().Layer()); }

void BaseDoor::OnEnter(engine::Collider* c) {
  if (!IsTarget(c)) return;
  _insideTrigger.insert(c->Owner().Tag());
  ForceOpen();
}

void BaseDoor::ForceOpen() {
  if (isOpened) return;
  isOpened = true;
  Open();
}

void BaseDoor::OnExit(engine::Collider* c) {
  if (!IsTarget(c)) return;
  _insideTrigger.erase(c->Owner().Tag());
  // ForceOpen stores no tag, so a door it opened shuts at the first target exit that finds the set
  // empty.
  if (!isOpened || !CanClose()) return;
  isOpened = false;
  Close();
}

}  // namespace Client::Scripts
