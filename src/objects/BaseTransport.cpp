/*
 * Loads prisoners into a vehicle in two phases. Until the finish, the trigger hooks only count
 * each prisoner's colliders inside the volume; the finish handler then fixes who is expected and
 * boards those already there, and later entries board directly. Departure comes from Board when
 * the count runs out, or from OnFrame when the wait ends or nobody can still come. Both paths end
 * in OnReadyToDrive.
 */
#include "src/objects/BaseTransport.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/Crossing.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

using Managers::GameManager;

namespace {

// Slower than this, a prisoner without a path has stopped where his way ended.
constexpr float kStandingSpeed = 0.05f;

template <class List>
bool Holds(const List& list, const BasePlayer* p) {
  return std::any_of(list.begin(), list.end(), [p](const auto& r) { return r.Get() == p; });
}

// The prisoner behind a collider of one of the layers.
BasePlayer* PrisonerOf(engine::Collider& collider, engine::LayerMask layers) {
  engine::SceneObject& touched = collider.Owner();
  return layers.Contains(touched.Layer()) ? touched.GetComponentInParent<BasePlayer>() : nullptr;
}

}  // namespace

void BaseTransport::Fields(engine::FieldVisitor& v) {
  v("_targetLayers", _targetLayers);
  v("_driveDuration", _driveDuration, {0, 600});
  v("PointToRun", PointToRun);
  v("_safetyTime", _safetyTime, {0, 600});
}

void BaseTransport::OnCreated() {
  // OnFinish has two overloads; the lambda picks the one with arguments.
  GameManager::OnFinish.Sub(this, [this](BasePlayer* player, engine::Vec3 point) { OnFinish(player, point); });
  BaseSecurity::OnPlayerCatched.Sub(this, &BaseTransport::OnPlayerCatched);
}

void BaseTransport::OnFinish(BasePlayer*, engine::Vec3) {
  _expected.clear();
  for (auto& p : Level::Players)
    if (p && p->IsFree && !p->IsDead) _expected.push_back(p);
  _freeAmount = _freeAmountOnStart = static_cast<int>(_expected.size());
  _isBoarding = true;
  _waitLeft = _safetyTime;
  OnFinish();
  // Whoever stood in the volume already boards now: he will not enter it again.
  auto inside = std::move(_inside);
  // The loop runs over a local list, so nothing Board sets off can change it through OnTriggerEnd.
  for (auto& [p, colliders] : inside)
    if (p) Board(*p);
}

void BaseTransport::OnPlayerCatched(BasePlayer*) {
  // A catch never starts the drive itself; OnFrame or the next boarding does. With 3 expected, one
  // boarding and one catch leave _freeAmount at 1, and the next boarding reports 2 escaped.
  --_freeAmount;
  --_freeAmountOnStart;
}

void BaseTransport::OnTriggerBegin(engine::Collider& other) {
  if (_isDone) return;
  BasePlayer* player = PrisonerOf(other, _targetLayers);
  if (!player) return;
  if (_isBoarding) {
    Board(*player);
    return;
  }
  auto it = std::find_if(_inside.begin(), _inside.end(), [player](auto& e) { return e.first.Get() == player; });
  if (it == _inside.end()) {
    _inside.emplace_back(player, 1);
  } else {
    ++it->second;
  }
}

void BaseTransport::OnTriggerEnd(engine::Collider& other) {
  BasePlayer* player = PrisonerOf(other, _targetLayers);
  auto it = std::find_if(_inside.begin(), _inside.end(), [player](auto& e) { return e.first.Get() == player; });
  // A prisoner has several colliders, so he is forgotten only when the last one leaves.
  if (player && it != _inside.end() && --it->second == 0) _inside.erase(it);
}

void BaseTransport::Board(BasePlayer& player) {
  // A prisoner's body parts enter one after the other: he boards once.
  if (_isDone || player.IsDead || Holds(_aboard, &player)) return;
  // Entries stay after the prisoner's object is destroyed, because LeaveWithThoseAboard takes the
  // escape count from the size of this list.
  _aboard.emplace_back(&player);
  --_freeAmount;
  _waitLeft = _safetyTime;
  GetWorld().Destroy(player.Owner());
  if (_freeAmount <= 0) OnReadyToDrive();
}

void BaseTransport::OnFrame() {
  if (!_isBoarding || _isDone) return;
  _waitLeft -= GetWorld().GetTime().deltaTime;
  if (_waitLeft <= 0.f || NobodyToWaitFor()) LeaveWithThoseAboard();
}

bool BaseTransport::NobodyToWaitFor() const {
  const auto canStillCome = [this](const engine::Ref<BasePlayer>& p) {
    if (!p || p->IsDead || p->IsCatched || Holds(_aboard, p.Get())) return false;
    const engine::NavAgent* agent = p->NavAgent();
    if (!agent || !agent->IsOnMesh()) return false;
    // An agent without a path may still be moving, so he is given up only once he is slow as well.
    return agent->HasPath() || glm::length(agent->Velocity()) > kStandingSpeed;
  };
  return std::none_of(_expected.begin(), _expected.end(), canStillCome);
}

void BaseTransport::LeaveWithThoseAboard() {
  // Replaces the count taken at the finish, so that those left behind are not reported: 4 expected
  // with 2 aboard announces 2.
  _freeAmountOnStart = static_cast<int>(_aboard.size());
  OnReadyToDrive();
}

void BaseTransport::OnReadyToDrive() {
  // Set before the events go out, so a boarding they cause, or one still to come in the finish
  // loop, does nothing.
  _isDone = true;
  Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::Engine);
  Crossing::OnWin.Pub(_freeAmountOnStart);
}

}  // namespace Client::Scripts
