#pragma once
// The lose screen: shown once per level, a delay after the first loss, unless a level loads in that delay. Its
// button restarts the level.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/core/UniEvent.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class LoseOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(LoseOverlay)

 public:
  // The level is lost.
  static inline EventSystem::UniEvent<> OnLose{"LoseOverlay.OnLose"};

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Starts play again and requests a restart of the level.
  void OnRestartButtonClick();

 private:
  void OnLoseAction();
  void OnLevelLoaded();

  engine::Ref<engine::Button> _restartButton;
  float _delayToShow = 3.f;  // seconds between the loss and the screen
  bool _isShowing = false;   // a loss is being shown for the current level
};

}  // namespace Client::Scripts::UI
