#pragma once
// Steers the lead by dragging, like a floating joystick: the press point is the centre, and while the finger is
// held beyond the dead zone the lead takes one step per frame that goes, as seen on screen, the way the finger
// points from the centre, at his full speed; when the finger lifts he brakes a moment later (unless a new drag
// has begun) instead of walking on to his last step. A press on a UI button starts no drag. It sits on a
// prisoner's object and acts only while that prisoner is the current lead; it goes away when he dies. The arrow
// keys and W, A, S, D steer the same way, one step per frame in their direction on screen, while the pointer is
// up, and he brakes when they are let go. The dead zone is measured in units of the base UI canvas, as the
// joystick that shows the drag is, so both scale with the screen alike.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/BasePlayer.h"

namespace Client::Scripts {

class PlayerMovementController : public engine::Component {
  ENGINE_COMPONENT(PlayerMovementController)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_player", _player);
    v("_minMoveOffset", _minMoveOffset, {0, 10000});
  }
  void OnCreated() override;
  // Follows the primary pointer and the steering keys while the game is started, movable and not over.
  void OnFrame() override;

  // Destroys this controller when the dead player is the one on its object.
  void OnPlayerDead(BasePlayer* player, BaseTrap* trap);
  // One drag step towards the pointer at `position` (screen pixels), when _player leads and the drag is beyond
  // the dead zone; only its direction counts.
  void TryMove(const engine::Vec3& position);
  // Steps _player by the screen offset when he is the lead.
  void MovePlayer(const engine::Vec3& offset);

 private:
  engine::Ref<BasePlayer> _player;
  // Once the drag or the keys that stepped the lead have let go, schedules his brake.
  void EndSteering();

  float _minMoveOffset = 900.f;      // squared canvas units: a radius of 30, well inside the knob's travel
  engine::Vec3 _startTouchPos{0.f};  // the press point; zero while no drag runs
  bool _steered = false;             // this drag or key press has stepped the lead
  float _brakeIn = -1.f;             // seconds until the lead brakes; negative when no brake is due
};

}  // namespace Client::Scripts
