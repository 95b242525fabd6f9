#pragma once
// A scenery figure that runs in place slowly and strikes every 5 to 14 seconds of game time. It neither moves
// nor takes input; the random first strike keeps copies placed side by side out of step.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Client::Scripts {

class DummyRunner : public engine::Component {
  ENGINE_COMPONENT(DummyRunner)

 public:
  static inline const int Attack = engine::Animator::Id("Attack");
  static inline const int Speed = engine::Animator::Id("Speed");

  void Fields(engine::FieldVisitor& v) override { v("_animator", _animator); }
  // Slows the model to 0.3, sets it running and draws the first strike's time.
  void OnCreated() override;
  // Strikes once the due time has passed, and draws the next.
  void OnPhysicsStep() override;

 private:
  // Game time plus a whole number of seconds from 5 to 14.
  float NextAttackTime() const;

  engine::Ref<engine::Animator> _animator;
  float _nextAttackTime = 0.f;  // seconds of game time
};

}  // namespace Client::Scripts
