#include "src/ui/Feedback.h"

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

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(Feedback);

namespace {

using engine::BurstSettings;
using engine::ParticleShape;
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

constexpr engine::StreamSettings kDust{.perSecond = 60.f, .seconds = 2.5f};
constexpr float kDustBehind = 1.6f;  // metres behind a truck's centre
constexpr engine::StreamSettings kConfetti{.perSecond = 80.f, .seconds = 3.f};
constexpr float kConfettiDistance = 10.f;  // metres before the view: nearer than the staged prisoner

BurstSettings FreedBurst(const Vec4& color) {
  return {.count = 36, .spread = 110.f, .speed = {4.f, 8.f}, .gravity = 6.f, .drag = 2.5f, .lifetime = {0.6f, 1.f},
          .sizeStart = {0.2f, 0.35f}, .sizeEnd = 0.3f, .colorStart = color, .colorEnd = Vec4(Vec3(color), 0.f)};
}

// Hot shards flung up from the blow, and dust rolling out along the floor (a breaking crate raises it too).
const BurstSettings kTrapShards{.count = 40, .spread = 75.f, .speed = {4.f, 8.f}, .gravity = 12.f,
                                .lifetime = {0.4f, 0.8f}, .sizeStart = {0.12f, 0.22f}, .sizeEnd = 0.3f,
                                .colorStart = {1.f, 0.5f, 0.15f, 1.f}, .colorEnd = {0.5f, 0.05f, 0.02f, 0.f},
                                .spin = {200.f, 700.f}, .shape = ParticleShape::Square};
const BurstSettings kTrapDust{.count = 20, .spread = 100.f, .speed = {1.5f, 3.f}, .gravity = 0.f, .drag = 2.f,
                              .lifetime = {0.6f, 1.f}, .sizeStart = {0.4f, 0.6f}, .sizeEnd = 3.f,
                              .colorStart = {0.55f, 0.52f, 0.48f, 0.6f}, .colorEnd = {0.55f, 0.52f, 0.48f, 0.f}};
// Stars round the head of a caught prisoner.
const BurstSettings kCatchStars{.count = 24, .spread = 100.f, .speed = {2.5f, 4.5f}, .gravity = 2.f, .drag = 2.f,
                                .lifetime = {0.6f, 0.9f}, .sizeStart = {0.25f, 0.4f}, .sizeEnd = 0.3f,
                                .colorStart = {1.f, 0.9f, 0.3f, 1.f}, .colorEnd = {1.f, 1.f, 1.f, 0.f}};
// Splinters of a breaking crate.
const BurstSettings kSplinters{.count = 36, .spread = 80.f, .speed = {4.f, 7.f}, .gravity = 14.f,
                               .lifetime = {0.5f, 0.9f}, .sizeStart = {0.15f, 0.28f}, .sizeEnd = 0.6f,
                               .colorStart = {0.9f, 0.7f, 0.4f, 1.f}, .colorEnd = {0.55f, 0.38f, 0.2f, 0.f},
                               .spin = {300.f, 900.f}, .shape = ParticleShape::Square};
// Dust kicked up by a leaving vehicle: it rises slowly, spreads and thins out.
const BurstSettings kDustPuff{.spread = 60.f, .speed = {0.5f, 1.5f}, .area = {0.8f, 0.f, 0.8f}, .gravity = -0.3f,
                              .drag = 1.5f, .lifetime = {0.8f, 1.4f}, .sizeStart = {0.4f, 0.7f}, .sizeEnd = 3.f,
                              .colorStart = {0.62f, 0.56f, 0.46f, 0.55f}, .colorEnd = {0.62f, 0.56f, 0.46f, 0.f}};
// Paper flakes of every colour fluttering down the screen, on real time: a win screen may stop the game's clock.
// Where they start and which way is down on the screen come from the view.
const BurstSettings kConfettiFlake{.spread = 20.f, .speed = {2.5f, 3.5f}, .gravity = 0.3f, .drag = 0.1f,
                                   .lifetime = {3.f, 3.5f}, .sizeStart = {0.14f, 0.22f}, .sizeEnd = 1.f,
                                   .colorStart = {1.f, 0.25f, 0.3f, 1.f}, .colorEnd = {1.f, 0.25f, 0.3f, 0.8f},
                                   .hueSpread = 1.f, .spin = {200.f, 600.f}, .shape = ParticleShape::Square,
                                   .unscaled = true};

}  // namespace

void Feedback::OnCreated() {
  BaseFollower::OnPlayerFree.Sub(this, &Feedback::OnPlayerFree);
  BaseTrap::OnTrapStruck.Sub(this, &Feedback::OnTrapStruck);
  BaseSecurity::OnPlayerCatched.Sub(this, &Feedback::OnPlayerCatched);
  BaseSecurity::OnEnemyDetected.Sub(this, &Feedback::OnEnemyDetected);
  BaseDestructible::OnDestroyed.Sub(this, &Feedback::OnCrateBroken);
  FinishScene::OnWin.Sub(this, &Feedback::OnVehicleLeft);
}

void Feedback::OnPlayerFree(BasePlayer* player) {
  // The channel speaks before the flag is set: one already free was free in the level as made, or freed twice.
  if (!player || player->IsFree) return;
  auto& world = GetWorld();
  const Vec4 color = _freeMaterial ? _freeMaterial.Get()->color : Vec4(1.f);
  world.Get<engine::Particles>().Burst(FreedBurst(color), player->GetTransform().Position() + kChest * engine::kUp);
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
  particles.Burst(kTrapShards, at + 0.3f * engine::kUp);
  particles.Burst(kTrapDust, at + 0.2f * engine::kUp);
  GetWorld().Get<engine::Cameras>().Shake(kTrapShake, kTrapShakeSeconds);
}

void Feedback::OnPlayerCatched(BasePlayer* player) {
  if (!player) return;
  GetWorld().Get<engine::Particles>().Burst(kCatchStars, player->GetTransform().Position() + kHead * engine::kUp);
  GetWorld().Get<engine::Cameras>().Shake(kCatchShake, kCatchShakeSeconds);
}

void Feedback::OnCrateBroken(BaseDestructible* crate) {
  if (!crate) return;
  auto& particles = GetWorld().Get<engine::Particles>();
  particles.Burst(kSplinters, crate->GetTransform().Position());
  particles.Burst(kTrapDust, crate->GetTransform().Position());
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
  if (staged && !_wasStaged && camera) StartConfetti(*camera);
  // Whatever still flies belongs to the level that is over.
  if (!staged && _wasStaged) GetWorld().Get<engine::Particles>().Clear();
  _wasStaged = staged;
}

void Feedback::StartConfetti(const engine::MainCamera& camera) {
  const engine::Transform& view = camera.GetTransform();
  const Vec3 right = view.Rotation() * engine::kRight, up = view.Rotation() * engine::kUp;
  const float halfHeight = kConfettiDistance * std::tan(glm::radians(camera.FieldOfView()) / 2.f);
  const float halfWidth = halfHeight * camera.Aspect();
  BurstSettings flake = kConfettiFlake;
  flake.direction = -up;
  // Along the top edge, just out of sight, across the whole width.
  flake.area = glm::abs(right) * halfWidth + glm::abs(up) * 0.3f;
  const Vec3 at = view.Position() + view.Forward() * kConfettiDistance + up * (halfHeight + 0.3f);
  GetWorld().Get<engine::Particles>().Stream(flake, kConfetti, at);
}

void Feedback::OnVehicleLeft(int) {
  auto& world = GetWorld();
  world.ForEachComponent([&world](engine::Component& c) {
    auto* vehicle = dynamic_cast<BaseTransport*>(&c);
    if (!vehicle || !vehicle->IsDone()) return;
    auto& particles = world.Get<engine::Particles>();
    const engine::Transform& t = vehicle->GetTransform();
    if (dynamic_cast<TransportHelicopter*>(vehicle)) {
      // The rotor's wash blows dust out along the ground it climbs away from.
      BurstSettings wash = kDustPuff;
      wash.spread = 90.f;
      wash.speed = {2.f, 3.5f};
      particles.Stream(wash, kDust, t.Position());
    } else {
      engine::StreamSettings behind = kDust;
      behind.offset = -kDustBehind * t.Forward();
      particles.Stream(kDustPuff, behind, vehicle->Owner());
    }
  });
}

}  // namespace Client::Scripts::UI
