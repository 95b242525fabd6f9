/*
 * Gives testers a live frame rate and two shortcuts into the game. OnCreated publishes the panel
 * through the static Instance, which is how Toggle finds it, and connects the buttons. OnFrame
 * then rewrites the readout, while the button handlers act through the game's static entry points,
 * so the panel holds no reference to a level or a manager.
 */
#include "src/ui/DebugPanel.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/content/Registry.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(DebugPanel);

const bool DebugPanel::resetRegistered = engine::StaticReset::Register([] { Instance = nullptr; });

namespace {
constexpr std::int64_t kRefreshEvery = 10;  // frames

// count / seconds truncated toward zero; 0 for a span of no time, which has no rate.
int Rate(float count, float seconds) { return seconds > 0.f ? static_cast<int>(count / seconds) : 0; }
}  // namespace

void DebugPanel::Toggle() {
  DebugPanel* panel = Instance.Get();
  if (!panel) return;
  // The flag flips as a fade begins, so a toggle halfway through a hide brings the panel back.
  if (panel->IsHidden) {
    panel->Show(-1.f);
  } else {
    panel->Hide(-1.f);
  }
}

void DebugPanel::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_deathButton", _deathButton);
  v("_nextButton", _nextButton);
  v("_fpsText", _fpsText);
}

void DebugPanel::OnCreated() {
  Instance = this;
  if (_deathButton) _deathButton->Connect([this] { OnDeathClick(); });
  if (_nextButton) _nextButton->Connect([this] { OnNextClick(); });
}

void DebugPanel::OnFrame() {
  const engine::Time& time = GetWorld().GetTime();
  if (time.frameCount % kRefreshEvery != 0 || !_fpsText) return;
  // A frame of 0.016 s reads 62: the rate of 62.5 loses its fraction.
  const int current = Rate(1.f, time.unscaledDeltaTime);
  const int average = Rate(static_cast<float>(time.frameCount), static_cast<float>(time.time));
  _fpsText->SetText(fmt::format("FPS: {}\n", current) + fmt::format("Avg: {}", average));
}

void DebugPanel::OnDeathClick() {
  if (BasePlayer* lead = Level::Player()) lead->Kill();
}

void DebugPanel::OnNextClick() {
  // Play is marked as started before the request, the order FinishScene::LeaveForNextLevel uses
  // too.
  Managers::GameManager::IsGameStarted.Value(true);
  Managers::LevelManager::NextLevelRequest.Pub();
}

}  // namespace Client::Scripts::UI
