#pragma once
// The animation service of a world: at the animator stage it evaluates every animator that is enabled on an
// active object, by the frame's scaled time, in the order they were enabled.
#include <span>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;

class Animators : public Service {
 public:
  explicit Animators(World& world) : world_(world) {}
  void RunStage(Stage stage) override;

  // The animators evaluated each frame.
  std::span<Animator* const> Enabled() const { return animators_; }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);

  World& world_;
  std::vector<Animator*> animators_;
};

}  // namespace engine
