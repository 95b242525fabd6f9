/*
 * Pulses the picture from creation on and, on a tap, hides the screen and sets the started state
 * that the pause button also follows.
 */
#include "src/ui/MainMenuOverlay.h"

#include "engine/content/Registry.h"
#include "engine/tween/Tweens.h"
#include "src/game/GameManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(MainMenuOverlay);

namespace {
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 0.5f;
}  // namespace

void MainMenuOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_tapToStartImage", _tapToStartImage, {.required = true});
  v("_startButton", _startButton, {.required = true});
}

void MainMenuOverlay::OnCreated() {
  // Yoyo plays every second pass backwards, so the picture swells to 1.4 and shrinks back over
  // half a second each way without a jump.
  GetWorld()
      .Get<engine::Tweens>()
      .Scale(_tapToStartImage->GetTransform(), kPulseScale, kPulseSeconds)
      .Repeated(-1, engine::LoopMode::Yoyo);
  _startButton->Connect([this] { OnStartClick(); });
}

void MainMenuOverlay::OnStartClick() {
  Hide(-1.f);
  Managers::GameManager::IsGameStarted.Value(true);
}

}  // namespace Client::Scripts::UI
