#include "src/ui/GameOverlay.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/content/Registry.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"
#include "src/services/AudioManager.h"
#include "src/ui/FinishScene.h"
#include "src/ui/LoseOverlay.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(GameOverlay);

const bool GameOverlay::resetRegistered = engine::StaticReset::Register([] { Instance = nullptr; });

namespace {

// The value on display after a level load, before the level time runs.
constexpr int kLeadIn = 3;
constexpr double kStepSeconds = 1.0;
// The warning pulse: the timer swells by this share and settles again well within a step.
constexpr float kPulseScale = 1.22f;
constexpr float kPulseUp = 0.1f;
constexpr float kPulseDown = 0.3f;
// Each figure of the lead-in lands big and settles.
constexpr float kLeadInPopScale = 1.6f;
constexpr float kLeadInPopSeconds = 0.3f;

// At least two digits with the sign in front: -1 gives "-01".
std::string TwoDigits(int v) { return fmt::format("{}{:02}", v < 0 ? "-" : "", std::abs(v)); }

}  // namespace

void GameOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_fillImage", _fillImage, {.required = true});
  v("_timer", _timer, {.required = true});
  v("_levelText", _levelText);
  v("_leadIn", _leadIn);
  v("_timerBacking", _timerBacking);
  v("_warnFrom", _warnFrom, {0, 3599});
  v("_warnColor", _warnColor);
}

void GameOverlay::OnCreated() {
  Instance = this;
  if (_timerBacking) backingColor = _timerBacking->Color();
  Managers::LevelManager::OnLevelLoaded.Sub(this, &GameOverlay::OnLevelLoaded);
  LoseOverlay::OnLose.Sub(this, &GameOverlay::OnLose);
  // The finish has set the game-over flag already, so the HUD stays; its countdown stops there.
  Managers::GameManager::OnFinish.Sub(this, [this](BasePlayer*, engine::Vec3) {
    OnLevelOver();
    InvokeHandler::CancelInvokes(&Owner());
  });
  Managers::GameManager::IsGameStarted.Sub(this, &GameOverlay::IsGameStartedChanged);
  // The end screen of a won level takes the whole screen; the next level load shows the HUD again.
  FinishScene::OnWin.Sub(this, [this](int) { Hide(-1.f); });
}

void GameOverlay::SetTimeToEnd(int time) { _timeToEnd = time; }

std::string GameOverlay::GetFormattedTime(int seconds) {
  return fmt::format("{}:{}", TwoDigits(seconds / 60 % 60), TwoDigits(seconds % 60));
}

void GameOverlay::OnGameStart() {
  _isGameStarted = true;
  _currentTimeToEnd = _timeToEnd;
}

void GameOverlay::UpdateTime() {
  if (Managers::GameManager::IsGameOver) return;
  _currentTimeToEnd -= 1;
  if (!_isGameStarted) {
    ShowLeadIn(_currentTimeToEnd);
    if (_currentTimeToEnd == 0) OnGameStart();
    return;
  }
  ShowLeadIn(-1);
  ShowTime(_currentTimeToEnd);
  const InvokeHandler::Callback step(this, &GameOverlay::UpdateTime);
  if (_currentTimeToEnd < 0) {
    InvokeHandler::CancelInvoke(step, &Owner());
    OnTimerEnd.Pub();
    return;
  }
  const float total = static_cast<float>(_timeToEnd) * 0.1f;
  _fillImage->SetFillAmount((total - static_cast<float>(_currentTimeToEnd) * 0.1f) / total);
  if (_currentTimeToEnd <= 0) {
    InvokeHandler::CancelInvoke(step, &Owner());
    OnTimerEnd.Pub();
  }
}

void GameOverlay::OnHidden() {
  BaseUIOverlay::OnHidden();
  _isGameStarted = false;
  InvokeHandler::CancelInvokes(&Owner());
}

void GameOverlay::OnLevelLoaded() {
  InvokeHandler::CancelInvokes(&Owner());
  if (!IsHidden) CanvasGroup()->SetInteractable(true);
  _currentTimeToEnd = kLeadIn;
  _isGameStarted = false;
  _fillImage->SetFillAmount(0.f);
  // The level's own time from the start: the lead-in has a label of its own.
  ShowTime(_timeToEnd);
  ShowLeadIn(-1);
  if (_levelText) _levelText->SetText(fmt::format("LEVEL {}", PlayerData::Level()));
  if (Managers::GameManager::IsGameStarted.Value()) DriveCountdown();
}

void GameOverlay::IsGameStartedChanged(bool started) {
  // A start that ends a finished level (the finish scene's next button) is followed by the next level's load.
  if (started && !IsHidden && !Managers::GameManager::IsGameOver) DriveCountdown();
}

void GameOverlay::DriveCountdown() {
  InvokeHandler::CancelInvokes(&Owner());
  if (!_isGameStarted) ShowLeadIn(_currentTimeToEnd);
  InvokeHandler::InvokeRepeat(InvokeHandler::Callback(this, &GameOverlay::UpdateTime), kStepSeconds, 0, &Owner(),
                              false);
}

void GameOverlay::OnLose() {
  // Run out, the clock is what lost the level: it stays in sight at 00:00 through the beat, untouchable, until
  // the lose screen covers it; the next level load gives it back.
  if (Managers::GameManager::IsGameOver || !_isGameStarted || _currentTimeToEnd > 0) {
    OnLevelOver();
    return;
  }
  Managers::GameManager::IsGameOver = true;
  CanvasGroup()->SetInteractable(false);
}

void GameOverlay::OnLevelOver() {
  if (Managers::GameManager::IsGameOver) return;
  Hide(-1.f);
  Managers::GameManager::IsGameOver = true;
}

void GameOverlay::ShowTime(int seconds) {
  _timer->SetText(GetFormattedTime(seconds));
  const bool warn = _isGameStarted && seconds <= _warnFrom;
  Warn(warn);
  // 00:00 has the loss's own sound.
  if (warn && seconds > 0) Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::ClockTick);
}

void GameOverlay::ShowLeadIn(int left) {
  if (!_leadIn) return;
  leadInPop.Kill();
  _leadIn->Owner().SetActive(left >= 0);
  if (left < 0) return;
  _leadIn->SetText(left > 0 ? std::to_string(left) : "GO!");
  engine::Transform& label = _leadIn->GetTransform();
  label.SetLocalScale(engine::Vec3(kLeadInPopScale));
  leadInPop = GetWorld()
                  .Get<engine::Tweens>()
                  .Scale(label, 1.f, kLeadInPopSeconds)
                  .Eased(engine::Ease::OutBack)
                  .TiedTo(*this);
}

void GameOverlay::Warn(bool warn) {
  if (_timerBacking) _timerBacking->SetColor(warn ? engine::Vec4(_warnColor, backingColor.a) : backingColor);
  pulse.Kill();
  engine::Transform& timer = _timer->GetTransform();
  timer.SetLocalScale(engine::Vec3(1.f));
  if (!warn) return;
  auto& tweens = GetWorld().Get<engine::Tweens>();
  pulse = tweens.MakeSequence();
  pulse.Append(tweens.Scale(timer, kPulseScale, kPulseUp)).Append(tweens.Scale(timer, 1.f, kPulseDown));
  pulse.TiedTo(*this);
}

}  // namespace Client::Scripts::UI

namespace Client::Scripts {

EventSystem::UniEvent<>& Crossing::OnTimerEnd = UI::GameOverlay::OnTimerEnd;

void Crossing::ShowHud(int secondsToPlay) {
  if (UI::GameOverlay* hud = UI::GameOverlay::Instance.Get()) {
    hud->Show(-1.f);
    hud->SetTimeToEnd(secondsToPlay);
  }
}

}  // namespace Client::Scripts
