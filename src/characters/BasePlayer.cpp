/*
 * Turns role changes, touches, trap contacts and game events into a figure's flags, body material
 * and agent settings. Deaths by trap run through DieLimp, which calls Death and then releases the
 * ragdoll; a catch has its own handler and leaves the body standing. Both ways end up publishing
 * GameManager::OnPlayerDead with _steppedTrap, so a method that is handed its trap stores it
 * before the death starts. The Crossing functions at the end forward to BasePlayer for callers
 * that know the class by name only.
 */
#include "src/characters/BasePlayer.h"

#include "engine/content/Registry.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/LeadLooks.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BasePlayer);

using Managers::AudioManager;
using Managers::GameManager;
using Managers::SoundType;

namespace {
constexpr float kLeadSpeed = 4.5f;
// From rest he needs 4.5 / 8 ≈ 0.56 s and 4.5² / (2 · 8) ≈ 1.27 units to reach full speed.
constexpr float kLeadAcceleration = 8.f;
// He gets going gently but stops short: from full speed a brake halts him within 4.5² / (2 · 24) ≈ 0.42 units.
constexpr float kLeadBraking = 24.f;
constexpr int kLeadPriority = 1;
constexpr float kFreeSpeed = 3.5f;
constexpr float kBlow = 2500.f;
constexpr float kPinPull = 500.f;
constexpr float kHappyDelayMin = 0.05f;
constexpr float kHappyDelayMax = 0.4f;
constexpr float kTrapRayRise = 5.f;
constexpr float kTrapRayLength = 20.f;

// -kBlow when the coin shows 0, uniform in [-kBlow, kBlow] when it shows 1.
float SidewaysBlow() {
  const float v = engine::Random::Value();
  // With v = 0.75, a 1 gives (1.5 - 1) · 2500 = 1250; a 0 cancels v and leaves -2500.
  const int r = engine::Random::Range(0, 2);
  return (2.f * v * static_cast<float>(r) - 1.f) * kBlow;
}
}  // namespace

// The trap references and _isSteppedOnTrap are state of the running game and are not visited.
void BasePlayer::Fields(engine::FieldVisitor& v) {
  BaseHuman::Fields(v);
  v("_pointerParticleSystem", _pointerParticleSystem);
  v("_ragDoll", _ragDoll);
  v("_playersLayer", _playersLayer);
  v("_renderer", _renderer);
  v("_jumpsuit", _jumpsuit);
  v("_leadMat", _leadMat);
  v("_freeMat", _freeMat);
  v("_prisonerMat", _prisonerMat);
  v("_deadMat", _deadMat);
  v("_isLocked", _isLocked);
  v("RigidbodyPelvic", RigidbodyPelvic);
  v("CopsPosToAttack", CopsPosToAttack);
}

void BasePlayer::OnFirstFrame() {
  GameManager::OnFinish.Sub(this, &BasePlayer::OnFinish);
  if (IsLead) {
    SetLead();
    // Published after SetLead, so that listeners meet a lead whose flags, speed and look are
    // already in place.
    BaseFollower::Lead.Value(this);
  } else if (IsFree) {
    SetFree();
  } else {
    SetPrisoner();
  }
  Crossing::OnPlayerCatched.Sub(this, &BasePlayer::OnPlayerCatched);
}

void BasePlayer::OnTriggerBegin(engine::Collider& other) {
  if (!IsFree || !IsLead) return;
  const engine::SceneObject& touched = other.Owner();
  if (!_playersLayer.Contains(touched.Layer())) return;
  // Only the object itself: a body part of a prisoner (his ragdoll's bones) frees nobody.
  BasePlayer* prisoner = touched.GetComponent<BasePlayer>();
  // SetFree announces on every call, so without the IsFree test each new touch would announce the
  // same player again. The lock is not consulted here: _isLocked holds back SetRelease, not the
  // lead's touch.
  if (!prisoner || prisoner->IsFree) return;
  prisoner->SetFree();
  AudioManager::OnSoundRequested.Pub(SoundType::Freed);
}

void BasePlayer::OnPhysicsStep() {
  if (IsLead && !IsDead && !IsOnTrap && !_isSteppedOnTrap && !GameManager::IsGameOver) CheckForTrap();
}

void BasePlayer::CheckForTrap() {
  BaseTrap* candidate = TrapUnder();
  // He walked onto it as a follower: taking the lead there must not drop him through before he can move.
  if (_trapAtTakeOver && candidate == _trapAtTakeOver.Get()) return;
  // Reached as soon as the ray finds something else or nothing, so the exemption ends with the
  // first step off. Taking over on trap A, walking to bare floor and coming back to A fires it.
  _trapAtTakeOver = {};
  if (!candidate) return;
  // Set for good: it ends the test in OnPhysicsStep, so one player sets off at most one trap this
  // way, and it turns CanFinish false.
  _isSteppedOnTrap = true;
  // Stored before the trap fires, because a death during Activate publishes this reference.
  _steppedTrap = Crossing::RefTo(candidate);
  Crossing::Activate(*candidate, this);
}

BaseTrap* BasePlayer::TrapUnder() {
  if (!RigidbodyPelvic) return nullptr;
  static std::vector<engine::RayHit> hits;  // reused: the test runs every step
  // With the pelvis at height 1 the ray runs from 6 down to -14, that is 15 units below the
  // pelvis.
  const engine::Vec3 origin = RigidbodyPelvic->GetTransform().Position() + engine::Vec3(0.f, kTrapRayRise, 0.f);
  GetWorld().Get<engine::Physics>().RayCastAll(origin, {0.f, -1.f, 0.f}, kTrapRayLength, hits,
                                               {engine::Layers::Mask({"Trap", "Player"})});
  BaseTrap* candidate = nullptr;
  // Finding a trap does not end the loop: a dead body later in the list must still be able to veto
  // it. The player's own body may be hit too, which changes nothing while he lives.
  for (const engine::RayHit& hit : hits) {
    if (BaseTrap* trap = Crossing::TrapOf(*hit.object); trap && Crossing::IsRaycastTrap(*trap)) candidate = trap;
    const BasePlayer* body = hit.object->GetComponentInParent<BasePlayer>();
    if (body && body->IsDead) return nullptr;
  }
  return candidate;
}

engine::Vec3 BasePlayer::AnimatorRotation() const {
  return _animator ? _animator->GetTransform().Euler() : engine::Vec3(0.f);
}

void BasePlayer::SetLead() {
  if (_navAgent) {
    _navAgent->SetSpeed(kLeadSpeed);
    _navAgent->SetAcceleration(kLeadAcceleration);
    // A path left from his time as a follower would otherwise keep steering him after the
    // take-over.
    if (_navAgent->IsOnMesh() && _navAgent->HasPath()) _navAgent->DropPath();
  }
  // Set directly instead of through SetFree, which would announce a freed player and apply the
  // free speed and material.
  IsFree = true;
  if (_navAgent) _navAgent->SetAvoidancePriority(kLeadPriority);
  ShowPointer(true);
  SetMaterial(_leadMat);
  if (LeadLooks::Instance) Wear(*LeadLooks::Instance);
  IsLead = true;
  _trapAtTakeOver = Crossing::RefTo(TrapUnder());
}

void BasePlayer::SetFree() {
  if (_navAgent) _navAgent->SetSpeed(kFreeSpeed);
  // A listener run from within Pub still reads the old IsFree, and the free material is not on
  // yet.
  BaseFollower::OnPlayerFree.Pub(this);
  SetMaterial(_freeMat);
  IsFree = true;
}

void BasePlayer::SetPrisoner() { SetMaterial(_prisonerMat); }

void BasePlayer::SetRelease() {
  if (!_isLocked) SetFree();
}

void BasePlayer::Wear(const LeadLooks& looks) {
  if (_animator) looks.Dress(_animator->Owner(), looks.Worn());
}

void BasePlayer::SetMaterial(const engine::Asset<engine::Material>& material) {
  const auto paint = [&material](engine::MeshRenderer* renderer) {
    if (!renderer) return;
    // Works on a copy of the list and overwrites its entries, so the renderer keeps its number of
    // slots.
    std::vector<engine::Asset<engine::Material>> slots = renderer->Materials();
    for (auto& slot : slots) slot = material;
    renderer->SetMaterials(std::move(slots));
  };
  paint(_renderer.Get());
  for (const auto& part : _jumpsuit) paint(part.Get());
}

void BasePlayer::Move(const engine::Vec3& offset) {
  if (!IsLead) return;
  // Brake leaves the agent at 24; the next step has to restore the gentle start.
  if (_navAgent) _navAgent->SetAcceleration(kLeadAcceleration);
  // Screen y becomes depth: an offset of (0.5, 1) is passed on as (0.5, 0, 1).
  BaseHuman::Move({offset.x, 0.f, offset.y});
}

void BasePlayer::Brake() {
  if (!IsLead || IsDead || GameManager::IsGameOver || !_navAgent || !_navAgent->IsOnMesh()) return;
  _navAgent->SetAcceleration(kLeadBraking);
  _navAgent->DropPath();
}

void BasePlayer::Kill() {
  // TrapKill has the same test, but without this one Impulse would still throw a body that is
  // already dead.
  if (IsDead) return;
  TrapKill();
  Impulse();
}

void BasePlayer::TrapKill() {
  if (!IsDead) DieLimp();
}

void BasePlayer::Impulse() {
  if (!RigidbodyPelvic) return;
  const float x = SidewaysBlow();
  const float z = SidewaysBlow();
  RigidbodyPelvic->AddForce({x, kBlow, z});
}

void BasePlayer::Stick(BaseTrap* trap) {
  if (IsDead) return;
  _steppedTrap = Crossing::RefTo(trap);
  if (trap && Crossing::RagDollOnStart(*trap)) {
    DieLimp();
    // Pulls from the figure towards the world origin with a force of 500: at (3, 0, 4) it is
    // (-300, 0, -400).
    if (Crossing::IsRaycastTrap(*trap) && RigidbodyPelvic)
      RigidbodyPelvic->AddForce(-kPinPull * glm::normalize(2.f * GetTransform().Position()));
  }
  // Applies to the living as well: where the trap does not make him limp at once, he stays held
  // here until CompleteStickyTrap.
  if (_navAgent) _navAgent->SetEnabled(false);
}

void BasePlayer::CompleteStickyTrap(BaseTrap* trap) {
  _steppedTrap = Crossing::RefTo(trap);
  // A lead killed by the blow still reaches the last wall; he must not die, and be announced dead, again.
  if ((trap && Crossing::RagDollOnStart(*trap)) || IsDead) return;
  DieLimp();
}

void BasePlayer::Death() {
  BaseHuman::Death();
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  SetMaterial(_deadMat);
  // The dead must not cheer or run when the level finishes.
  GameManager::OnFinish.Unsub(this);
  ShowPointer(false);
  GameManager::OnPlayerDead.Pub(this, _steppedTrap.Get());
}

void BasePlayer::DieLimp() {
  Death();
  if (_ragDoll) _ragDoll->SetAsRagDoll(true);
}

// Every player hears each catch and picks out his own. IsDead is set by hand because Death and
// DieLimp are bypassed, so the animator can play the capture; both flags are set before
// OnPlayerDead goes out.
void BasePlayer::OnPlayerCatched(BasePlayer* player) {
  if (player != this || IsCatched) return;
  IsDead = true;
  IsCatched = true;
  if (_navAgent) _navAgent->SetEnabled(false);
  GameManager::OnFinish.Unsub(this);
  ShowPointer(false);
  GameManager::OnPlayerDead.Pub(this, _steppedTrap.Get());
  if (_animator) _animator->Fire(Catched);
  SetMaterial(_deadMat);
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
}

void BasePlayer::OnFinish(BasePlayer*, engine::Vec3 point) {
  if (!IsFree || IsCatched || IsDead) return;
  // Each player draws his own delay of 0.05 to 0.4 s, so a group does not cheer in unison, while
  // the run to the point starts at once.
  InvokeHandler::Invoke(InvokeHandler::Callback(this, &BasePlayer::PlayHappy),
                        engine::Random::Range(kHappyDelayMin, kHappyDelayMax), &Owner(), true);
  SetDestination(point);
}

void BasePlayer::PlayHappy() {
  if (_animator) _animator->Fire(Happy);
}

void BasePlayer::ShowPointer(bool shown) {
  if (_pointerParticleSystem) _pointerParticleSystem->Owner().SetActive(shown);
}

// The conversion to the base needs the full class definition, which a caller with a forward
// declaration lacks.
const engine::Component* AsComponent(const BasePlayer* player) { return player; }

EventSystem::UniEvent<>& Crossing::OnRespawned = BasePlayer::OnRespawned;

void Crossing::VisitField(engine::FieldVisitor& visitor, std::string_view name, engine::Ref<BasePlayer>& field) {
  visitor(name, field);
}

void Crossing::CollectPlayers(const engine::SceneObject& level, std::vector<engine::Ref<BasePlayer>>& out) {
  // Appends to `out`; entries already there stay.
  for (BasePlayer* p : level.GetComponentsInChildren<BasePlayer>()) out.emplace_back(p);
}

engine::Ref<BasePlayer> Crossing::RefTo(BasePlayer* player) { return player; }

bool Crossing::IsLead(const BasePlayer& player) { return player.IsLead; }

bool Crossing::IsDead(const BasePlayer& player) { return player.IsDead; }

void Crossing::SetLead(BasePlayer& player) { player.SetLead(); }

}  // namespace Client::Scripts
