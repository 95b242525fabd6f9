#pragma once
// The door that opens for the lead alone and closes _delayToClose seconds after things have left it, unless the
// lead came back in the meantime. Every piece moves and turns at once over its own OpenDuration, from wherever it
// is, so a close that starts mid-opening turns the pieces back. Its navigation blocker shuts the doorway from the
// moment it starts to close until it starts to open again. A follower who takes over the lead while inside the
// volume counts as the lead entering. Once the finish is reached, a door that closes by itself opens for good, so
// that nobody running to the vehicle is shut out.
#include <vector>

#include "engine/navigation/NavBlocker.h"
#include "engine/tween/Tween.h"
#include "src/objects/AutomaticDoorPart.h"
#include "src/objects/BaseDoor.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts {

class BasePlayer;

class AutomaticDoor : public BaseDoor {
  ENGINE_COMPONENT(AutomaticDoor)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Captures every piece's closed pose and listens to the finish and to changes of the lead.
  void OnCreated() override;
  // The enter rule for the lead only; it drops the door's pending exits. Every prisoner's collider is noted.
  void OnEnter(engine::Collider* c) override;
  // Any collider leaving schedules the exit rule for itself, _delayToClose seconds later (never when the door
  // does not close).
  void OnExit(engine::Collider* c) override;

 protected:
  void Open() override;
  void Close() override;

 private:
  struct Pose {
    engine::Vec3 position;
    engine::Vec3 euler;
  };
  // Stops the running animations and moves each piece to the pose `target` gives it.
  template <class Target>
  void MoveParts(Target target);
  void OnFinish(BasePlayer* lead, engine::Vec3 point);
  void OnLeadChanged(engine::Ref<BasePlayer> lead);

  std::vector<engine::Ref<AutomaticDoorPart>> _parts;
  engine::Ref<engine::NavBlocker> _blocker;  // enabled exactly while the door is not open
  bool _shouldClose = true;
  float _delayToClose = 1.f;
  Managers::SoundType _moveSound = Managers::SoundType::DoorMove;  // requested at every move
  engine::Sequence _tween;
  std::vector<engine::Ref<engine::Collider>> inside;  // prisoners' colliders in the volume, whatever their role
};

}  // namespace Client::Scripts
