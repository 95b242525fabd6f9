#pragma once
// Steers the lead by dragging, like a floating joystick: the press point is the centre, and while the finger is
// held beyond the dead zone the lead takes one camera-relative step per frame towards the finger. It sits on a
// prisoner's object and acts only while that prisoner is the current lead; it goes away when he dies. The arrow keys
// and W, A, S, D steer the same way, one step per frame in their direction, while the pointer is up.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/BasePlayer.h"
#include "src/objects/BaseTrap.h"

namespace Client::Scripts {

class PlayerMovementController : public engine::Component {
  ENGINE_COMPONENT(PlayerMovementController)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_player", _player);
    v("_minMoveOffset", _minMoveOffset);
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
  float _minMoveOffset = 5000.f;     // squared screen pixels
  engine::Vec3 _startTouchPos{0.f};  // the press point; zero while no drag runs
};

}  // namespace Client::Scripts
