#pragma once
// How the game answers the player's actions, in one place: it listens to the game's channels and plays the
// particles, pops, view shakes, haptic ticks and alert marks that go with each. A freed prisoner pops with a
// burst of his new colour and a light tick; a trap's blow, a catch and a breaking obstacle each burst and shake the
// view, the trap hardest and the obstacle least; a guard who sees the lead wears an alert mark over his head while
// he gives chase; the escape vehicle kicks up dust as it leaves; confetti falls over the staged scene of a win.
// It draws nothing from the game's random generator, so play goes as it would without it. The particles of each
// answer are content (particles/*.json); an answer without its effect shows none.
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"
#include "engine/particles/ParticleEffect.h"

namespace engine {
class MainCamera;
}

namespace Client::Scripts {
class BaseDestructible;
class BasePlayer;
class BaseSecurity;
class BaseTrap;
}  // namespace Client::Scripts

namespace Client::Scripts {

class Feedback : public engine::Component {
  ENGINE_COMPONENT(Feedback)

 public:
  // View shakes, metres at their start, strongest first.
  static constexpr float kTrapShake = 0.45f;
  static constexpr float kCatchShake = 0.25f;
  static constexpr float kCrateShake = 0.12f;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  // Turns alert marks to the view and ends those whose chase is over; starts the confetti when the staged scene
  // of a win comes on, and clears every particle when it goes.
  void OnFrame() override;

  void OnPlayerFree(BasePlayer* player);
  void OnTrapStruck(BaseTrap* trap);
  void OnPlayerCatched(BasePlayer* player);
  void OnCrateBroken(BaseDestructible* crate);
  void OnEnemyDetected(BaseSecurity* guard, BasePlayer* player);
  // The vehicle has left: dust behind it.
  void OnVehicleLeft(int freeAmount);

 private:
  struct Alert {
    engine::Ref<BaseSecurity> guard;
    engine::Ref<engine::SceneObject> mark;
  };
  // Pops the alert mark away and forgets it.
  void Retire(Alert& alert);
  // Confetti across the top of the view, falling down the screen.
  void StartConfetti(const engine::MainCamera& camera);

  engine::Asset<engine::Material> _freeMaterial;  // the colour of a freed prisoner's burst
  engine::Asset<engine::ParticleEffect> _freedBurst;
  engine::Asset<engine::ParticleEffect> _trapShards;
  engine::Asset<engine::ParticleEffect> _floorDust;  // under a trap's blow and a breaking crate
  engine::Asset<engine::ParticleEffect> _catchStars;
  engine::Asset<engine::ParticleEffect> _splinters;
  engine::Asset<engine::ParticleEffect> _truckDust;  // streamed behind a leaving truck
  engine::Asset<engine::ParticleEffect> _rotorWash;  // streamed where a helicopter lifts off
  engine::Asset<engine::ParticleEffect> _confetti;   // streamed down the view over a win
  engine::Asset<engine::Template> _alertMark;
  engine::Ref<engine::SceneObject> _finishScene;
  std::vector<Alert> _alerts;
  bool _wasStaged = false;
};

}  // namespace Client::Scripts
