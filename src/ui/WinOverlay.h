#pragma once
// A win screen that shows at once on its channel and leads to the next level. The game's end-of-level screen
// is the finish scene; nothing publishes OnWin and nothing calls SwitchToNextLevel in play.
#include "src/core/UniEvent.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class WinOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(WinOverlay)

 public:
  // The level is won.
  static inline EventSystem::UniEvent<> OnWin{"WinOverlay.OnWin"};

  void OnCreated() override;

  // Hides, starts play again and requests the next level.
  void SwitchToNextLevel();

 private:
  void OnWinAction();
  void OnLevelLoaded();

  bool _isShowing = false;  // a win is being shown for the current level
};

}  // namespace Client::Scripts::UI
