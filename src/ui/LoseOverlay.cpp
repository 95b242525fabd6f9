#include "src/ui/LoseOverlay.h"

#include "engine/content/Registry.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(LoseOverlay);

void LoseOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_restartButton", _restartButton, {.required = true});
  v("_delayToShow", _delayToShow, {0, 60});
}

void LoseOverlay::OnCreated() {
  OnLose.Sub(this, &LoseOverlay::OnLoseAction);
  Managers::LevelManager::OnLevelLoaded.Sub(this, &LoseOverlay::OnLevelLoaded);
  _restartButton->Connect([this] { OnRestartButtonClick(); });
}

void LoseOverlay::OnRestartButtonClick() {
  Managers::GameManager::IsGameStarted.Value(true);
  Hide(-1.f);
  Managers::LevelManager::RestartLevelRequest.Pub();
}

void LoseOverlay::OnLoseAction() {
  if (_isShowing) return;
  _isShowing = true;
  Managers::GameManager::IsGameStarted.Value(false);
  InvokeHandler::Invoke(
      [this] {
        Show(-1.f);
        Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::LoseSting);
      },
      _delayToShow, &Owner(), true);
}

void LoseOverlay::OnLevelLoaded() {
  InvokeHandler::CancelInvokes(&Owner());
  _isShowing = false;
}

}  // namespace Client::Scripts::UI

namespace Client::Scripts {

EventSystem::UniEvent<>& Crossing::OnLose = UI::LoseOverlay::OnLose;

}  // namespace Client::Scripts
