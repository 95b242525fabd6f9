#pragma once
// A world with navigation, level pieces built in code (floors whose top is at y = 0, walls 2 units high),
// and agents standing on them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/runtime/Services.h"

namespace navtest {

using engine::Vec3;

inline engine::NavBox Floor(float minX, float minZ, float maxX, float maxZ) {
  return {Vec3((minX + maxX) / 2, -0.1f, (minZ + maxZ) / 2),
          {1.f, 0.f, 0.f, 0.f},
          Vec3(maxX - minX, 0.2f, maxZ - minZ),
          true};
}

inline engine::NavBox Wall(float minX, float minZ, float maxX, float maxZ, float height = 2.f) {
  return {Vec3((minX + maxX) / 2, height / 2, (minZ + maxZ) / 2),
          {1.f, 0.f, 0.f, 0.f},
          Vec3(maxX - minX, height, maxZ - minZ),
          false};
}

// Horizontal distance.
inline float Flat(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavScene {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  engine::NavDataHandle AddLevel(const engine::NavBuildInput& input) {
    engine::NavBuildResult built = engine::BuildNavData(input);
    EXPECT_TRUE(built.data) << built.error;
    return nav.AddData(built.data);
  }

  engine::NavAgent& AddAgent(const Vec3& at, int priority = 50) {
    engine::SceneObject& o = world.CreateObject("agent" + std::to_string(++agents_));
    o.GetTransform().SetPosition(at);
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.SetAvoidancePriority(priority);
    return agent;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  // Frames run until `done` holds (checked before each frame), at most `limit`; returns the number run.
  template <class Done>
  int RunUntil(Done done, int limit) {
    int frames = 0;
    while (!done() && frames < limit) {
      world.Frame(kFrame);
      ++frames;
    }
    return frames;
  }

  engine::World world;
  engine::Navigation& nav = engine::CreateServices(world).Get<engine::Navigation>();

 private:
  int agents_ = 0;
};

class NavFixture : public ::testing::Test, public NavScene {};

}  // namespace navtest
