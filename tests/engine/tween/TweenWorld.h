#pragma once
// A world with one target object, stepped in frames of exactly 1/16 s.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

inline constexpr float kFrame = 1.f / 16.f;

class TweenWorld : public ::testing::Test {
 protected:
  // Steps whole frames covering `seconds`.
  void Run(float seconds) {
    for (int i = std::lround(seconds / kFrame); i > 0; --i) world.Frame(kFrame);
  }

  engine::World world;
  engine::Tweens& tweens = engine::CreateServices(world).Get<engine::Tweens>();
  engine::SceneObject& object = world.CreateObject("target");
  engine::Transform& transform = object.GetTransform();
};

}  // namespace tweentest
