/*
 * Freezes play through the world's time scale and the movement state, and puts both back as they
 * were found. Pause and Resume form a pair around _isPaused, which keeps a second pause from
 * saving the frozen values over the real ones. The sound label and the pause button follow states
 * kept elsewhere.
 */
#include "src/ui/PauseOverlay.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(PauseOverlay);

using Managers::AudioManager;
using Managers::GameManager;

void PauseOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_pauseButton", _pauseButton);
  v("_resumeButton", _resumeButton);
  v("_restartButton", _restartButton);
  v("_soundButton", _soundButton);
  v("_soundText", _soundText);
  v("_quitButton", _quitButton);
}

void PauseOverlay::OnCreated() {
  if (_pauseButton) _pauseButton->Connect([this] { Pause(); });
  if (_resumeButton) _resumeButton->Connect([this] { Resume(); });
  if (_restartButton) _restartButton->Connect([this] { Restart(); });
  if (_soundButton) _soundButton->Connect([] { AudioManager::OnMuteToggleRequested.Pub(); });
  if (_quitButton) _quitButton->Connect([this] { Quit(); });
  AudioManager::Muted.Sub(this, &PauseOverlay::ShowSound);
  // Sets the label from the current state, without waiting for a change; the pause button below is
  // treated alike.
  ShowSound(AudioManager::Muted.Value());
  GameManager::IsGameStarted.Sub(this, &PauseOverlay::ShowPauseButton);
  ShowPauseButton(GameManager::IsGameStarted.Value());
}

void PauseOverlay::Pause() {
  if (_isPaused) return;
  _isPaused = true;
  engine::Time& time = GetWorld().GetTime();
  // Saved before it is zeroed: play slowed to 0.5 comes back at 0.5, not 1.
  _timeScale = time.timeScale;
  time.timeScale = 0.f;
  _couldMove = GameManager::CanMovePlayer.Value();
  GameManager::CanMovePlayer.Value(false);
  Show(-1.f);
}

void PauseOverlay::Resume() {
  if (!_isPaused) return;
  _isPaused = false;
  Hide(-1.f);
  GetWorld().GetTime().timeScale = _timeScale;
  GameManager::CanMovePlayer.Value(_couldMove);
}

void PauseOverlay::Restart() {
  // Comes first so that the restarted level does not begin frozen; when not paused it does nothing
  // and the restart is still requested.
  Resume();
  Managers::LevelManager::RestartLevelRequest.Pub();
}

void PauseOverlay::Quit() { IsQuitRequested.Value(true); }

void PauseOverlay::ShowSound(bool muted) {
  if (_soundText) _soundText->SetText(muted ? "SOUND: OFF" : "SOUND: ON");
}

void PauseOverlay::ShowPauseButton(bool started) {
  if (_pauseButton) _pauseButton->Owner().SetActive(started);
}

}  // namespace Client::Scripts::UI
