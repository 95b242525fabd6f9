#pragma once
// The escape vehicle of an exit: its trigger volume takes the prisoners aboard once the lead has reached the
// finish, and it leaves when nobody else is to be waited for, announcing the escape count on FinishScene::OnWin.
// Nobody is waited for who is aboard, dead, caught, gone, or standing still off his way to the vehicle; and
// after `_safetyTime` seconds without a boarding the vehicle leaves with those aboard. Subclasses add the idle
// look (OnFinish) and the departure (OnReadyToDrive).
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "src/characters/BasePlayer.h"

namespace Client::Scripts {

class BaseTransport : public engine::Component {
 public:
  // Where the prisoners run at the finish.
  engine::Ref<engine::SceneObject> PointToRun;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  // Waits for the prisoners still expected, or for the safety time.
  void OnFrame() override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;

  // GameManager::OnFinish: counts the free, living prisoners of the level and opens boarding.
  void OnFinish(BasePlayer* player, engine::Vec3 point);
  // BaseSecurity::OnPlayerCatched: one fewer to wait for and to report, whoever it was.
  void OnPlayerCatched(BasePlayer* player);

  bool IsDone() const { return _isDone; }
  int FreeAmount() const { return _freeAmount; }
  int FreeAmountOnStart() const { return _freeAmountOnStart; }

 protected:
  // The vehicle's own reaction to the finish.
  virtual void OnFinish() {}
  // The departure: boarding closes and the escape count is announced. Subclasses call this first.
  virtual void OnReadyToDrive();

  engine::LayerMask _targetLayers;
  float _driveDuration = 4.f;
  // Seconds the vehicle waits after the finish, and after each boarding, before it leaves with those aboard.
  float _safetyTime = 6.f;
  engine::Tween _tweenShakePos;
  engine::Tween _tweenShakeRot;

 private:
  // Takes a living prisoner aboard once: his object goes, and the last one expected sends the vehicle off.
  void Board(BasePlayer& player);
  // No prisoner still expected can come: every one is aboard, dead, caught, gone or stopped short.
  bool NobodyToWaitFor() const;
  // Leaves now, reporting those aboard.
  void LeaveWithThoseAboard();

  int _freeAmount = 0;
  int _freeAmountOnStart = 0;
  bool _isDone = false;
  bool _isBoarding = false;  // from the finish on
  float _waitLeft = 0.f;     // seconds of the safety time left
  std::vector<engine::Ref<BasePlayer>> _expected;  // free and alive at the finish, not aboard yet
  std::vector<engine::Ref<BasePlayer>> _aboard;
  // Prisoners inside the volume before boarding opened, with how many of their colliders are inside.
  std::vector<std::pair<engine::Ref<BasePlayer>, int>> _inside;
};

}  // namespace Client::Scripts
