#pragma once
// The truck: it idles with a slight rocking, sends its cheering waiting prisoners away one by one once the lead
// has reached the finish, and drives to its point when it leaves. The rocking goes on while it drives: the
// engine is still running.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Routine.h"
#include "src/objects/BaseTransport.h"

namespace Client::Scripts {

class TransportTruck : public BaseTransport {
  ENGINE_COMPONENT(TransportTruck)

 public:
  static inline const int Drive = engine::Animator::Id("Drive");

  void Fields(engine::FieldVisitor& v) override;
  // Starts the endless rocking of the truck's rotation.
  void OnFirstFrame() override;

 protected:
  void OnFinish() override;
  // Fires "Drive", removes the waiting prisoners still there and drives to _pointToDrive after 0.1 s.
  void OnReadyToDrive() override;

 private:
  // Removes the waiting prisoners in order, one every 0.25 s.
  engine::Routine RemoveWaitingPrisoners();

  engine::Ref<engine::SceneObject> _pointToDrive;
  std::vector<engine::Ref<engine::SceneObject>> _waitingFreePrisoners;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace Client::Scripts
