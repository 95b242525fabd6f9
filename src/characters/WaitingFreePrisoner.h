#pragma once
// A freed prisoner of the scenery who waits at the truck and cheers. Copies side by side start at different
// moments and speeds so that they do not move in step.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Client::Scripts {

class WaitingFreePrisoner : public engine::Component {
  ENGINE_COMPONENT(WaitingFreePrisoner)

 public:
  static inline const int HappyStay = engine::Animator::Id("HappyStay");

  void Fields(engine::FieldVisitor& v) override { v("_animator", _animator); }
  // Starts cheering 0.1 to 0.75 s later, at a playback speed changed by up to 0.3 either way.
  void OnCreated() override;

 private:
  void StartCheering();

  engine::Ref<engine::Animator> _animator;
};

}  // namespace Client::Scripts
