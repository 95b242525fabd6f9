#pragma once
// A prisoner of a level, in one of the roles prisoner, free, lead and dead, each shown by the material of its body.
// The role flags are never cleared: dead is final. Only the lead frees others by touch (a collider entering its
// trigger volume), and it reacts for itself to being caught, killed or pinned, and to the finish. Every physics
// step the living lead that no trap holds looks straight down for a raycast trap (CheckForTrap).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleMarker.h"
#include "engine/physics/RigidBody.h"
#include "src/characters/BaseHuman.h"
#include "src/characters/Crossing.h"
#include "src/characters/RagDoll.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts {

class LeadLooks;

class BasePlayer : public BaseHuman {
  ENGINE_COMPONENT(BasePlayer)

 public:
  // A successor has taken over the lead after a death; drawing paths is permitted again.
  static inline EventSystem::UniEvent<> OnRespawned{"BasePlayer.OnRespawned"};
  static inline const int Catched = engine::Animator::Id("Catched");
  static inline const int Happy = engine::Animator::Id("Happy");

  // The pelvis of the ragdoll: it takes the blows and is what a sticky wall pins.
  engine::Ref<engine::RigidBody> RigidbodyPelvic;
  // Where a guard that catches this prisoner places itself.
  engine::Ref<engine::SceneObject> CopsPosToAttack;

  void Fields(engine::FieldVisitor& v) override;
  // Takes its starting role: a preset lead announces himself on BaseFollower::Lead, a preset free player is
  // freed, anyone else is shown as a prisoner. Then listens to the finish and to catches.
  void OnFirstFrame() override;
  // The lead's touch: a prisoner on a layer of _playersLayer whose own object carries a BasePlayer is freed.
  void OnTriggerBegin(engine::Collider& other) override;
  // The living lead, held by no trap, looks for a raycast trap under him while the game goes on.
  void OnPhysicsStep() override;

  engine::NavAgent* NavAgent() const { return _navAgent.Get(); }
  // The Euler angles, in degrees, of the model's world rotation (zero without a model).
  engine::Vec3 AnimatorRotation() const;
  // A living lead that no trap holds.
  bool CanCopRunToMe() const { return !IsDead && !IsOnTrap && IsLead; }
  // False once a raycast trap has been found under the player.
  bool CanFinish() const { return !_isSteppedOnTrap; }

  // Gives the lead role (agent speed 4.5, acceleration 8, avoidance priority 1, path dropped, pointer effect
  // shown) and notes the raycast trap he may be standing on; the caller announces the new lead.
  void SetLead();
  // Gives the free role (agent speed 3.5) and announces it on BaseFollower::OnPlayerFree, on every call.
  void SetFree();
  void SetPrisoner();
  // Frees the prisoner unless it is locked in.
  void SetRelease();
  // Puts the worn look of `looks` on the figure.
  void Wear(const LeadLooks& looks);
  // Puts `material` into every material slot of the body.
  void SetMaterial(const engine::Asset<engine::Material>& material);
  // Only for the lead: a step the way the screen offset (x right, y up) points on screen, see BaseHuman::Move; he
  // speeds up at 8 units per second squared.
  void Move(const engine::Vec3& offset);
  // Only for the lead, while the game goes on: drops his path and brakes at 24 units per second squared, so that
  // he halts within about half a unit.
  void Brake();

  // A trap's blow: the ragdoll falls and is thrown upwards. Nothing on the dead.
  void Kill();
  // Death as a ragdoll. Nothing on the dead.
  void TrapKill();
  // A force of 2500 upwards and up to 2500 sideways on the pelvis.
  void Impulse();
  // A spike trap holds the prisoner where it stands (agent off), going limp at once if the trap says so.
  void Stick(BaseTrap* trap);
  // The last sticky wall of `trap` caught the prisoner: he dies as a ragdoll unless he went limp already.
  void CompleteStickyTrap(BaseTrap* trap);
  // The downward trap test: the raycast trap under him (TrapUnder) fires on this player, unless it is the one he
  // stood on when he took the lead and he has not stepped off it since.
  void CheckForTrap();
  // A ray from 5 units above the pelvis, 20 units straight down, through the layers "Trap" and "Player": the last
  // raycast trap it meets, or none when a dead prisoner lies in the way. Traps that fire by their volume are left
  // to it.
  BaseTrap* TrapUnder();
  // Dies: death sound, dead look, pointer effect off, and GameManager::OnPlayerDead with the trap that took him.
  void Death() override;

  // BaseSecurity::OnPlayerCatched: when it is this prisoner, he dies standing, playing "Catched".
  void OnPlayerCatched(BasePlayer* player);
  // GameManager::OnFinish: a free, living, uncaught player cheers a moment later and runs to `point`.
  void OnFinish(BasePlayer* player, engine::Vec3 point);

 private:
  // Death, then the body goes limp as a ragdoll.
  void DieLimp();
  void PlayHappy();
  void ShowPointer(bool shown);

  engine::Ref<engine::ParticleMarker> _pointerParticleSystem;
  engine::Ref<RagDoll> _ragDoll;
  engine::LayerMask _playersLayer;
  engine::Ref<engine::MeshRenderer> _renderer;
  std::vector<engine::Ref<engine::MeshRenderer>> _jumpsuit;  // the other parts that wear the role's colour
  engine::Asset<engine::Material> _leadMat;
  engine::Asset<engine::Material> _freeMat;
  engine::Asset<engine::Material> _prisonerMat;
  engine::Asset<engine::Material> _deadMat;
  bool _isLocked = false;
  engine::Ref<BaseTrap> _steppedTrap;  // the trap that last took this player
  bool _isSteppedOnTrap = false;       // a raycast trap was found under him
  engine::Ref<BaseTrap> _trapAtTakeOver;  // under him when he took the lead, until he steps off it
};

}  // namespace Client::Scripts
