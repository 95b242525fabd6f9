/*
 * Runs Evaluate on the animators that enabled themselves here, with one frame time for all.
 */
#include "engine/animation/Animators.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

void Animators::RunStage(Stage stage) {
  if (stage != Stage::Animators) return;
  const float dt = world_.GetTime().deltaTime;
  // Evaluate must not add or remove animators, which would invalidate this loop.
  for (Animator* a : animators_) a->Evaluate(dt);
}

void Animators::Add(Animator& animator) { animators_.push_back(&animator); }

void Animators::Remove(Animator& animator) { std::erase(animators_, &animator); }

}  // namespace engine
