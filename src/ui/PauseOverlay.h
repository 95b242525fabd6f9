#pragma once
// The pause screen, opened by the HUD's pause button (and the keys bound to it): play stands still (time scale 0,
// no steering) under a panel that resumes, restarts the level, switches the sound or quits. The pause button shows
// only while play is started, so there is no pause on the start screen nor behind the end screens. The sound
// button asks the audio manager to toggle and its label follows the manager's muted state, whoever changes it.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/core/UniState.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class PauseOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(PauseOverlay)

 public:
  // The player has asked to quit from the pause screen; the executable ends the run, saving progress as on every
  // quit.
  static inline EventSystem::UniState<bool> IsQuitRequested{"PauseOverlay.IsQuitRequested"};

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Stops play and shows the screen; nothing while it shows already.
  void Pause();
  // Hides the screen and lets play go on as it was before the pause; nothing while it is hidden.
  void Resume();
  // Resumes, then requests a restart of the level.
  void Restart();
  // Asks to quit, through IsQuitRequested.
  void Quit();

 private:
  void ShowSound(bool muted);
  void ShowPauseButton(bool started);

  engine::Ref<engine::Button> _pauseButton;  // on the HUD
  engine::Ref<engine::Button> _resumeButton;
  engine::Ref<engine::Button> _restartButton;
  engine::Ref<engine::Button> _soundButton;
  engine::Ref<engine::Label> _soundText;
  engine::Ref<engine::Button> _quitButton;
  bool _isPaused = false;
  float _timeScale = 1.f;  // before the pause
  bool _couldMove = true;  // GameManager::CanMovePlayer before the pause
};

}  // namespace Client::Scripts::UI
