#pragma once
// The HUD shown during play: a timer label and a fill image of the level time gone. It resets on every level
// load, and on the first loss or finish of a level it hides and marks the level as over. It drives the level
// countdown once the level is started: a lead-in of one step a second from 00:03 to "Start!", then the level's
// time, one step a second, ending in OnTimerEnd. In the level time's last _warnFrom seconds the timer's backing
// takes _warnColor and the timer pulses at every step. The countdown stops at the finish and on a loss, and is
// dropped on every level load and whenever the HUD hides.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/core/UniEvent.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class GameOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(GameOverlay)

 public:
  // The level time has run out.
  static inline EventSystem::UniEvent<> OnTimerEnd{"GameOverlay.OnTimerEnd"};
  // The HUD created last; none before.
  static inline engine::Ref<GameOverlay> Instance;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  // The level's play time, in seconds.
  void SetTimeToEnd(int time);
  // "mm:ss" of the minutes and seconds components of `seconds` (hours dropped; 3600 gives 00:00).
  static std::string GetFormattedTime(int seconds);

  // Starts counting the level time.
  void OnGameStart();
  // One countdown step: lowers the value on display by one second, shows "Start!" at 0 before the level time
  // runs and starts it there, and while it runs fills the image and publishes OnTimerEnd when the time is up.
  void UpdateTime();

 protected:
  // Stops the countdown.
  void OnHidden() override;

 private:
  void OnLevelLoaded();
  void IsGameStartedChanged(bool started);
  // Steps the countdown once a second from now on, while the level is going on.
  void DriveCountdown();
  // The level is lost or finished: the first of either hides the HUD and sets GameManager::IsGameOver.
  void OnLevelOver();
  void ShowTime(int seconds);
  // Sets the backing's colour by whether the level time is in its last seconds, and pulses the timer there.
  void Warn(bool warn);

  engine::Ref<engine::Image> _fillImage;
  engine::Ref<engine::Label> _timer;
  engine::Ref<engine::Image> _timerBacking;  // behind the timer, so that it reads over any floor; optional
  int _warnFrom = 10;                        // seconds left from which the timer warns
  engine::Vec3 _warnColor{0.86f, 0.16f, 0.14f};
  engine::Ref<engine::Label> _levelText;  // "LEVEL n", set on every level load; optional
  int _timeToEnd = 0;
  bool _isGameStarted = false;
  int _currentTimeToEnd = 3;
  engine::Vec4 backingColor{1.f};  // the backing's own colour, from the scene
  engine::Sequence pulse;

  static const bool resetRegistered;
};

}  // namespace Client::Scripts::UI
