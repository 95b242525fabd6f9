#pragma once
// The HUD shown during play: a timer label and a fill image of the level time gone. It resets on every level
// load, and on the first loss or finish of a level it hides (a loss to the clock leaves it in sight, out of
// reach, at 00:00) and marks the level as over. It drives the level countdown once the level is started: a
// lead-in of one step a second, 3-2-1 and GO! in a label of its own while the timer already shows the level's
// time, then the level's time, one step a second, ending in OnTimerEnd. In the level time's last _warnFrom seconds
// the timer's backing takes _warnColor, and the timer pulses and ticks at every step. The countdown stops at the
// finish and on a loss, and is dropped on every level load and whenever the HUD hides.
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
  // One countdown step: lowers the value by one second; before the level time runs it shows the lead-in's next
  // figure, and GO! at 0, where it starts the level time; while that runs it shows the value, fills the image and
  // publishes OnTimerEnd when the time is up.
  void UpdateTime();
  // Whether the lead-in's 3-2-1 or GO! is on screen.
  bool IsLeadingIn() const { return _leadIn && _leadIn->Owner().IsActiveSelf(); }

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
  // A loss: as OnLevelOver, except that a loss to the clock leaves the HUD in sight but out of reach.
  void OnLose();
  // Shows the level time's `seconds`; in its last seconds it warns and, above 0, ticks.
  void ShowTime(int seconds);
  // Sets the backing's colour by whether the level time is in its last seconds, and pulses the timer there.
  void Warn(bool warn);
  // The lead-in's figure for `left` steps to go (GO! at 0) pops up in the lead-in label; below 0 it goes.
  void ShowLeadIn(int left);

  engine::Ref<engine::Image> _fillImage;
  engine::Ref<engine::Label> _timer;
  engine::Ref<engine::Image> _timerBacking;  // behind the timer, so that it reads over any floor; optional
  int _warnFrom = 10;                        // seconds left from which the timer warns
  engine::Vec3 _warnColor{0.86f, 0.16f, 0.14f};
  engine::Ref<engine::Label> _levelText;  // "LEVEL n", set on every level load; optional
  engine::Ref<engine::Label> _leadIn;     // the lead-in's 3-2-1 and GO!, away from the timer; optional
  int _timeToEnd = 0;
  bool _isGameStarted = false;
  int _currentTimeToEnd = 3;
  engine::Vec4 backingColor{1.f};  // the backing's own colour, from the scene
  engine::Sequence pulse;
  engine::Tween leadInPop;

  static const bool resetRegistered;
};

}  // namespace Client::Scripts::UI
