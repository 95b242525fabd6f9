/*
 * Turns one trigger into a timed sequence. Activate marks the player and waits out the first
 * delay, ProcessActivate queues the remaining steps through Schedule, and the helpers below it
 * carry them out. The queued steps do not call one another, so their order rests on their delays
 * alone. The prisoner is held through a Ref that is tested again when a step runs, because he may
 * be gone by then.
 */
#include "src/objects/SpikeTrap.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BasePlayer.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(SpikeTrap);

using Managers::GameManager;

namespace {
// From the blow of a Stick trap to its kill.
constexpr float kStickKillDelay = 0.5f;
}  // namespace

void SpikeTrap::Fields(engine::FieldVisitor& v) {
  // The inherited fields come first. The strings, not the C++ names, identify the fields to the
  // visitor, so renaming a member does not call for a new string.
  BaseTrap::Fields(v);
  v("_trapObjects", _trapObjects);
  v("_trapObjectsAfter", _trapObjectsAfter);
  v("_delayToActivate", _delayToActivate, {0, 600});
  v("_afterIn", _afterIn, {0, 600});
  v("_killIn", _killIn, {0, 600});
  v("_easeTypeMove", _easeTypeMove);
  v("_easeTypeRotate", _easeTypeRotate);
  v("_killType", _killType);
  v("_activatedMat", _activatedMat);
  v("_meshRenderers", _meshRenderers);
  v("StickyWalls", StickyWalls);
}

void SpikeTrap::Activate(BasePlayer* trappedPlayer) {
  if (!trappedPlayer) return;
  trappedPlayer->IsOnTrap = true;
  // The delayed step outlives this call, so it keeps a Ref instead of the raw pointer.
  const engine::Ref<BasePlayer> player(trappedPlayer);
  // An exact comparison is enough, as 0 is a set value and not a computed one. Zero fires within
  // this call, without a trip through the scheduler.
  if (_delayToActivate == 0.f) {
    ProcessActivate(trappedPlayer);
  } else {
    Schedule(_delayToActivate, [this, player] {
      if (player) ProcessActivate(player.Get());
    });
  }
}

void SpikeTrap::ProcessActivate(BasePlayer* trappedPlayer) {
  // Tested here and not in Activate, so that a game that ends during _delayToActivate cancels the
  // firing. The steps queued below do not repeat the test.
  if (GameManager::IsGameOver) return;
  ActivateStickyWalls();
  const engine::Ref<BasePlayer> player(trappedPlayer);
  switch (_killType) {
    case TrapKillType::Stick:
      // With the default _killIn of 0.1, Stick pins the player at 0.1 s and TrapKill follows at
      // 0.6 s.
      Schedule(_killIn + kStickKillDelay, [player] {
        if (player) player->TrapKill();
      });
      Schedule(_killIn, [this, player] {
        if (player) player->Stick(this);
      });
      break;
    case TrapKillType::Kill:
      Schedule(_killIn, [player] {
        if (player) player->Kill();
      });
      break;
    case TrapKillType::None:
      break;
  }
  // Queued outside the switch, so the event, the sound and the new material also come with a trap
  // of type None.
  Schedule(_killIn, [this] {
    OnTrapStruck.Pub(this);
    Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::TrapBlow);
    ChangeMaterial();
  });
  ActivateTrapObjs(_trapObjects);
  Schedule(_afterIn, [this] { UnFixStickyWalls(); });
  // With the defaults the first parts stop at 0.2 s and this set starts at 1 s. A MoveTime longer
  // than _afterIn would make the two moves overlap on a part listed in both.
  Schedule(_afterIn, [this] { ActivateTrapObjs(_trapObjectsAfter); });
}

void SpikeTrap::ChangeMaterial() {
  for (const auto& renderer : _meshRenderers) {
    if (!renderer) continue;
    std::vector<engine::Asset<engine::Material>> slots = renderer->Materials();
    // The slots are changed in a local vector, which keeps their number; the renderer gets them
    // back through SetMaterials.
    for (auto& slot : slots) slot = _activatedMat;
    renderer->SetMaterials(std::move(slots));
  }
}

void SpikeTrap::ActivateStickyWalls() {
  for (const auto& wall : StickyWalls)
    if (wall) wall->CanStick(true);
}

void SpikeTrap::UnFixStickyWalls() {
  for (const auto& wall : StickyWalls)
    if (wall) wall->UnFix();
}

void SpikeTrap::ActivateTrapObjs(const std::vector<engine::Ref<TrapObject>>& parts) {
  auto& tweens = GetWorld().Get<engine::Tweens>();
  for (const auto& part : parts) {
    // A part with a missing end is skipped alone, and the others still move.
    if (!part || !part->MovingObj || !part->PosToMove) continue;
    engine::Transform& moving = part->MovingObj->GetTransform();
    const engine::Transform& to = part->PosToMove->GetTransform();
    if (part->IsLocalMove) {
      tweens.MoveLocal(moving, to.LocalPosition(), part->MoveTime).Eased(_easeTypeMove);
    } else {
      tweens.Move(moving, to.Position(), part->MoveTime).Eased(_easeTypeMove);
    }
    if (!part->ShouldRotate) continue;
    if (part->IsLocalMove) {
      tweens.RotateLocal(moving, to.LocalRotation(), part->MoveTime).Eased(_easeTypeRotate);
    } else {
      tweens.Rotate(moving, to.Rotation(), part->MoveTime).Eased(_easeTypeRotate);
    }
  }
}

void SpikeTrap::Schedule(float delay, std::function<void()> step) {
  // Steps that capture `this` depend on the owner passed here, which ties them to the trap's
  // object.
  InvokeHandler::Invoke(InvokeHandler::Callback(std::move(step)), static_cast<double>(delay), &Owner(), true);
}

}  // namespace Client::Scripts
