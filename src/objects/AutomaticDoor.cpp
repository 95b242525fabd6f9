#include "src/objects/AutomaticDoor.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BasePlayer.h"
#include "src/core/InvokeHandler.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(AutomaticDoor);

void AutomaticDoor::Fields(engine::FieldVisitor& v) {
  BaseDoor::Fields(v);
  v("_parts", _parts);
  v("_shouldClose", _shouldClose);
  v("_delayToClose", _delayToClose, {0, 3600});
  v("_moveSound", _moveSound);
}

void AutomaticDoor::OnCreated() {
  for (const auto& part : _parts) {
    if (!part || !part->ActivePart) continue;
    part->InitialPos = part->ActivePart->GetTransform().LocalPosition();
    part->InitialRotation = part->ActivePart->GetTransform().LocalEuler();
  }
}

void AutomaticDoor::OnEnter(engine::Collider* c) {
  const BasePlayer* player = c ? c->Owner().GetComponentInParent<BasePlayer>() : nullptr;
  // A lead's body that falls into the doorway holds nothing open.
  if (!player || !player->IsLead || player->IsDead) return;
  BaseDoor::OnEnter(c);
  InvokeHandler::CancelInvokes(&Owner());
}

void AutomaticDoor::OnExit(engine::Collider* c) {
  if (!_shouldClose) return;
  // The delay runs from the last of the living lead's volumes to leave.
  const BasePlayer* player = c ? c->Owner().GetComponentInParent<BasePlayer>() : nullptr;
  if (player && player->IsLead && !player->IsDead) InvokeHandler::CancelInvokes(&Owner());
  const engine::Ref<engine::Collider> left(c);
  InvokeHandler::Invoke(InvokeHandler::Callback([this, left] { BaseDoor::OnExit(left.Get()); }),
                        static_cast<double>(_delayToClose), &Owner(), true);
}

void AutomaticDoor::Open() {
  MoveParts([](const AutomaticDoorPart& part) {
    const engine::Transform& open = part.ActivePos->GetTransform();
    return Pose{open.LocalPosition(), open.LocalEuler()};
  });
}

void AutomaticDoor::Close() {
  MoveParts([](const AutomaticDoorPart& part) { return Pose{part.InitialPos, part.InitialRotation}; });
}

template <class Target>
void AutomaticDoor::MoveParts(Target target) {
  auto& tweens = GetWorld().Get<engine::Tweens>();
  _tween.Kill();
  _tween = tweens.MakeSequence();
  _tween.TiedTo(Owner());
  Managers::AudioManager::OnSoundRequested.Pub(_moveSound);
  for (const auto& part : _parts) {
    if (!part || !part->ActivePart || !part->ActivePos) continue;
    engine::Transform& piece = part->ActivePart->GetTransform();
    const Pose pose = target(*part);
    _tween.Join(tweens.MoveLocal(piece, pose.position, part->OpenDuration));
    _tween.Join(tweens.RotateLocal(piece, engine::EulerToQuat(pose.euler), part->OpenDuration));
  }
}

}  // namespace Client::Scripts
