#include "src/objects/AutomaticDoor.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(AutomaticDoor);

void AutomaticDoor::Fields(engine::FieldVisitor& v) {
  BaseDoor::Fields(v);
  v("_parts", _parts);
  v("_blocker", _blocker);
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
  Managers::GameManager::OnFinish.Sub(this, &AutomaticDoor::OnFinish);
  BaseFollower::Lead.Sub(this, &AutomaticDoor::OnLeadChanged);
}

void AutomaticDoor::OnLeadChanged(engine::Ref<BasePlayer> lead) {
  // A follower standing in the doorway who becomes the lead never enters it again: he would stay shut out.
  std::erase_if(inside, [](const engine::Ref<engine::Collider>& c) { return !c || !c->IsActiveAndEnabled(); });
  // The enter rule adds nothing to the list here: his colliders are in it already.
  for (const auto& c : inside)
    if (lead && c->Owner().GetComponentInParent<BasePlayer>() == lead.Get()) OnEnter(c.Get());
}

void AutomaticDoor::OnFinish(BasePlayer*, engine::Vec3) {
  // Followers left behind a door that shut after the lead would keep the vehicle waiting for good.
  if (!_shouldClose) return;
  _shouldClose = false;
  InvokeHandler::CancelInvokes(&Owner());
  ForceOpen();
}

void AutomaticDoor::OnEnter(engine::Collider* c) {
  const BasePlayer* player = c ? c->Owner().GetComponentInParent<BasePlayer>() : nullptr;
  if (player && std::none_of(inside.begin(), inside.end(), [c](const auto& in) { return in.Get() == c; }))
    inside.emplace_back(c);
  // A lead's body that falls into the doorway holds nothing open.
  if (!player || !player->IsLead || player->IsDead) return;
  BaseDoor::OnEnter(c);
  InvokeHandler::CancelInvokes(&Owner());
}

void AutomaticDoor::OnExit(engine::Collider* c) {
  std::erase_if(inside, [c](const engine::Ref<engine::Collider>& in) { return in.Get() == c; });
  if (!_shouldClose) return;
  // The delay runs from the last of the living lead's volumes to leave.
  const BasePlayer* player = c ? c->Owner().GetComponentInParent<BasePlayer>() : nullptr;
  if (player && player->IsLead && !player->IsDead) InvokeHandler::CancelInvokes(&Owner());
  const engine::Ref<engine::Collider> left(c);
  InvokeHandler::Invoke(InvokeHandler::Callback([this, left] { BaseDoor::OnExit(left.Get()); }),
                        static_cast<double>(_delayToClose), &Owner(), true);
}

void AutomaticDoor::Open() {
  if (_blocker) _blocker->SetEnabled(false);
  MoveParts([](const AutomaticDoorPart& part) {
    const engine::Transform& open = part.ActivePos->GetTransform();
    return Pose{open.LocalPosition(), open.LocalEuler()};
  });
}

void AutomaticDoor::Close() {
  if (_blocker) _blocker->SetEnabled(true);
  MoveParts([](const AutomaticDoorPart& part) { return Pose{part.InitialPos, part.InitialRotation}; });
}

template <class Target>
void AutomaticDoor::MoveParts(Target target) {
  auto& tweens = GetWorld().Get<engine::Tweens>();
  // The old sequence has to stop first, or two would pull the same pieces towards different poses.
  _tween.Kill();
  _tween = tweens.MakeSequence();
  _tween.TiedTo(Owner());
  Managers::AudioManager::OnSoundRequested.Pub(_moveSound);
  for (const auto& part : _parts) {
    // This check comes before `target` is called, because Open's pose function dereferences
    // ActivePos.
    if (!part || !part->ActivePart || !part->ActivePos) continue;
    engine::Transform& piece = part->ActivePart->GetTransform();
    const Pose pose = target(*part);
    _tween.Join(tweens.MoveLocal(piece, pose.position, part->OpenDuration));
    _tween.Join(tweens.RotateLocal(piece, engine::EulerToQuat(pose.euler), part->OpenDuration));
  }
}

}  // namespace Client::Scripts
