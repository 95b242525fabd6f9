#include "src/feedback/Feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Cameras.h"
#include "engine/camera/MainCamera.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/BaseDestructible.h"
#include "src/objects/BaseTransport.h"
#include "src/objects/BaseTrap.h"
#include "src/objects/TransportHelicopter.h"
#include "src/ui/FinishScene.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(Feedback);

namespace {

using engine::BurstSettings;
using engine::ParticleEffect;
using engine::Vec3;
using engine::Vec4;

constexpr float kTrapShakeSeconds = 0.5f;
constexpr float kCatchShakeSeconds = 0.35f;
constexpr float kCrateShakeSeconds = 0.25f;

// Heights above a figure's feet.
constexpr float kChest = 1.1f;
constexpr float kHead = 1.7f;
constexpr float kOverHead = 2.6f;

// A freed prisoner swells at once and settles back with a wobble.
constexpr float kPopScale = 1.35f;
constexpr float kPopSeconds = 0.5f;
// An alert mark springs up over the guard and shrinks away when the chase is over.
constexpr float kMarkInSeconds = 0.3f;
constexpr float kMarkOutSeconds = 0.2f;

constexpr float kDustBehind = 1.6f;  // metres behind a truck's centre
constexpr float kConfettiDistance = 10.f;  // metres before the view: nearer than the staged prisoner

// Bursts `effect` at `at`, when there is one.
void Burst(engine::Particles& particles, const engine::Asset<ParticleEffect>& effect, const Vec3& at) {
  if (effect) particles.Burst(effect.Get()->each, at);
}

}  // namespace

void Feedback::Fields(engine::FieldVisitor& v) {
  v("_freeMaterial", _freeMaterial);
  v("_alertMark", _alertMark);
  v("_finishScene", _finishScene);
  v("_freedBurst", _freedBurst);
  v("_trapShards", _trapShards);
  v("_floorDust", _floorDust);
  v("_catchStars", _catchStars);
  v("_splinters", _splinters);
  v("_truckDust", _truckDust);
  v("_rotorWash", _rotorWash);
  v("_confetti", _confetti);
}

void Feedback::OnCreated() {
  BaseFollower::OnPlayerFree.Sub(this, &Feedback::OnPlayerFree);
  BaseTrap::OnTrapStruck.Sub(this, &Feedback::OnTrapStruck);
  BaseSecurity::OnPlayerCatched.Sub(this, &Feedback::OnPlayerCatched);
  BaseSecurity::OnEnemyDetected.Sub(this, &Feedback::OnEnemyDetected);
  BaseDestructible::OnDestroyed.Sub(this, &Feedback::OnCrateBroken);
  UI::FinishScene::OnWin.Sub(this, &Feedback::OnVehicleLeft);
}

void Feedback::OnPlayerFree(BasePlayer* player) {
  // The channel speaks before the flag is set: one already free was free in the level as made, or freed twice.
  if (!player || player->IsFree) return;
  auto& world = GetWorld();
  if (_freedBurst) {
    // In the colour of the free, fading out.
    BurstSettings burst = _freedBurst.Get()->each;
    burst.colorStart = _freeMaterial ? _freeMaterial.Get()->color : Vec4(1.f);
    burst.colorEnd = Vec4(Vec3(burst.colorStart), 0.f);
    world.Get<engine::Particles>().Burst(burst, player->GetTransform().Position() + kChest * engine::kUp);
  }
  world.Get<engine::Haptics>().TickLight();
  // The visible parts swell, each about its own centre; the bones and their volumes keep their size and place,
  // so the pop changes nothing in play.
  auto& tweens = world.Get<engine::Tweens>();
  for (engine::MeshRenderer* part : player->Owner().GetComponentsInChildren<engine::MeshRenderer>()) {
    if (part->Owner().GetComponent<engine::Collider>()) continue;
    engine::Transform& t = part->GetTransform();
    const Vec3 rest = t.LocalScale();
    t.SetLocalScale(rest * kPopScale);
    tweens.Scale(t, rest, kPopSeconds).Eased(engine::Ease::OutElastic);
  }
}

void Feedback::OnTrapStruck(BaseTrap* trap) {
  if (!trap) return;
  auto& particles = GetWorld().Get<engine::Particles>();
  const Vec3 at = trap->GetTransform().Position();
  Burst(particles, _trapShards, at + 0.3f * engine::kUp);
  Burst(particles, _floorDust, at + 0.2f * engine::kUp);
  GetWorld().Get<engine::Cameras>().Shake(kTrapShake, kTrapShakeSeconds);
}

void Feedback::OnPlayerCatched(BasePlayer* player) {
  if (!player) return;
  Burst(GetWorld().Get<engine::Particles>(), _catchStars, player->GetTransform().Position() + kHead * engine::kUp);
  GetWorld().Get<engine::Cameras>().Shake(kCatchShake, kCatchShakeSeconds);
}

void Feedback::OnCrateBroken(BaseDestructible* crate) {
  if (!crate) return;
  auto& particles = GetWorld().Get<engine::Particles>();
  Burst(particles, _splinters, crate->GetTransform().Position());
  Burst(particles, _floorDust, crate->GetTransform().Position());
  GetWorld().Get<engine::Cameras>().Shake(kCrateShake, kCrateShakeSeconds);
}

void Feedback::OnEnemyDetected(BaseSecurity* guard, BasePlayer*) {
  // A cone repeats the sighting for every ray that meets the lead: one mark a guard.
  if (!guard || !_alertMark || guard->IsCatched()) return;
  const auto ofGuard = [guard](const Alert& a) { return a.guard.Get() == guard; };
  if (std::any_of(_alerts.begin(), _alerts.end(), ofGuard)) return;
  engine::SceneObject& mark = engine::Instantiate(GetWorld(), *_alertMark.Get(), &guard->Owner());
  mark.GetTransform().SetLocalPosition(kOverHead * engine::kUp);
  mark.GetTransform().SetLocalScale(Vec3(0.f));
  GetWorld().Get<engine::Tweens>().Scale(mark.GetTransform(), 1.f, kMarkInSeconds).Eased(engine::Ease::OutBack);
  _alerts.push_back({guard, &mark});
}

void Feedback::Retire(Alert& alert) {
  if (engine::SceneObject* mark = alert.mark.Get()) {
    auto& world = GetWorld();
    world.Get<engine::Tweens>().Scale(mark->GetTransform(), 0.f, kMarkOutSeconds).WhenDone([&world, mark] {
      world.Destroy(*mark);
    });
  }
  alert.guard = nullptr;
}

void Feedback::OnFrame() {
  const engine::MainCamera* camera = GetWorld().Get<engine::Cameras>().Main();
  for (Alert& alert : _alerts) {
    const BaseSecurity* guard = alert.guard.Get();
    if (!alert.mark || !guard || !guard->IsDetected() || guard->IsCatched()) {
      Retire(alert);
    } else if (camera) {
      // Upright on the screen, whichever way the guard turns.
      alert.mark->GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
  }
  std::erase_if(_alerts, [](const Alert& a) { return !a.guard; });

  const bool staged = _finishScene && _finishScene->IsActiveSelf();
  if (staged && !_wasStaged && camera && _confetti) StartConfetti(*camera);
  // Whatever still flies belongs to the level that is over.
  if (!staged && _wasStaged) GetWorld().Get<engine::Particles>().Clear();
  _wasStaged = staged;
}

void Feedback::StartConfetti(const engine::MainCamera& camera) {
  const engine::Transform& view = camera.GetTransform();
  const Vec3 right = view.Rotation() * engine::kRight, up = view.Rotation() * engine::kUp;
  const float halfHeight = kConfettiDistance * std::tan(glm::radians(camera.FieldOfView()) / 2.f);
  const float halfWidth = halfHeight * camera.Aspect();
  BurstSettings flake = _confetti.Get()->each;
  flake.direction = -up;
  // Along the top edge, just out of sight, across the whole width.
  flake.area = glm::abs(right) * halfWidth + glm::abs(up) * 0.3f;
  const Vec3 at = view.Position() + view.Forward() * kConfettiDistance + up * (halfHeight + 0.3f);
  GetWorld().Get<engine::Particles>().Stream(flake, _confetti.Get()->stream, at);
}

void Feedback::OnVehicleLeft(int) {
  auto& world = GetWorld();
  world.ForEachComponent([&](engine::Component& c) {
    auto* vehicle = dynamic_cast<BaseTransport*>(&c);
    if (!vehicle || !vehicle->IsDone()) return;
    auto& particles = world.Get<engine::Particles>();
    const engine::Transform& t = vehicle->GetTransform();
    if (dynamic_cast<TransportHelicopter*>(vehicle)) {
      // The rotor's wash blows dust out along the ground it climbs away from.
      if (_rotorWash) particles.Stream(_rotorWash.Get()->each, _rotorWash.Get()->stream, t.Position());
    } else if (_truckDust) {
      engine::StreamSettings behind = _truckDust.Get()->stream;
      behind.offset = -kDustBehind * t.Forward();
      particles.Stream(_truckDust.Get()->each, behind, vehicle->Owner());
    }
  });
}

}  // namespace Client::Scripts
