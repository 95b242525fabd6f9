/*
 * Turns the colliders and blockers under a level object into navigation build input, and checks
 * what is kept, its shape in world units and how often the gathering runs. The first test inspects
 * the gathered input itself; the second takes it through the cache and the build into the world,
 * up to an agent's path. Both hang their pieces under the fixture's level object, the root handed
 * to GatherNavInput.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/navigation/NavBlocker.h"
#include "engine/navigation/NavSceneInput.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::BoxCollider;
using engine::SceneObject;

constexpr int kFloorLayer = 8;

class NavSceneInput : public NavFixture {
 protected:
  SceneObject& Child(const char* name, const Vec3& at, int layer = 0) {
    SceneObject& o = world.CreateObject(name, &level);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    return o;
  }
  BoxCollider& Box(SceneObject& o, const Vec3& size) {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }

  // The world belongs to a base class, so it already exists when this initialiser runs.
  SceneObject& level = world.CreateObject("Level");
};

TEST_F(NavSceneInput, GathersStaticSolidCollidersWithFloorsByLayer) {
  Box(Child("Floor", Vec3(0.f, -0.1f, 0.f), kFloorLayer), Vec3(20.f, 0.2f, 20.f));
  SceneObject& wall = Child("Wall", Vec3(0.f, 0.f, 3.f));
  wall.GetTransform().SetEuler(Vec3(0.f, 90.f, 0.f));
  wall.GetTransform().SetLocalScale(Vec3(2.f, 1.f, 1.f));
  Box(wall, Vec3(3.f, 2.f, 0.2f)).SetCenter(Vec3(0.f, 1.f, 0.f));
  // Trigger, Off, Hidden, the crate's Side and Sight must all be missing from the input: none of
  // them is a static, solid collider that is switched on.
  Box(Child("Trigger", Vec3(5.f, 1.f, 5.f)), Vec3(2.f)).SetTrigger(true);
  Box(Child("Off", Vec3(-5.f, 1.f, 5.f)), Vec3(2.f)).SetEnabled(false);
  SceneObject& hidden = Child("Hidden", Vec3(-5.f, 1.f, -5.f));
  Box(hidden, Vec3(2.f));
  hidden.SetActive(false);
  SceneObject& crate = Child("Crate", Vec3(5.f, 0.5f, -5.f));
  crate.AddComponent<engine::RigidBody>().SetKinematic(true);
  // Side has no body of its own; the one on its parent is enough to keep it out, even though that
  // body is kinematic.
  Box(world.CreateObject("Side", &crate), Vec3(1.f));
  SceneObject& ball = Child("Ball", Vec3(-6.f, 1.f, 0.f));
  ball.GetTransform().SetLocalScale(Vec3(1.f, 2.f, 1.f));
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  Child("Post", Vec3(6.f, 1.f, 0.f)).AddComponent<engine::CapsuleCollider>().SetRadius(0.3f);
  Child("Ramp", Vec3(0.f, 0.f, -6.f), kFloorLayer)
      .AddComponent<engine::MeshCollider>()
      .SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2});
  Box(Child("Sight", Vec3(3.f, 1.f, 3.f)), Vec3(0.5f, 2.f, 0.5f)).SetQueryOnly(true);
  SceneObject& doorway = Child("Doorway", Vec3(-3.f, 1.f, 0.f));
  doorway.GetTransform().SetLocalScale(Vec3(2.f, 1.f, 1.f));
  auto& shut = doorway.AddComponent<engine::NavBlocker>();
  shut.SetCenter(Vec3(0.5f, 0.f, 0.f));
  shut.SetSize(Vec3(1.f, 2.f, 0.2f));
  shut.SetEnabled(false);

  const engine::NavBuildInput input = engine::GatherNavInput(level, engine::LayerMask{1u << kFloorLayer});
  // The boxes come in the order their objects were created, which the indices below rely on. The
  // ramp is counted among the meshes.
  ASSERT_EQ(input.boxes.size(), 4u);  // floor, wall, ball, post
  ASSERT_EQ(input.blockers.size(), 1u) << "switched off or not, a blocker marks its ground";
  // The blocker's centre is scaled with its object: -3 + 0.5 * 2 = -2.
  EXPECT_EQ(input.blockers[0].position, Vec3(-2.f, 1.f, 0.f));
  EXPECT_EQ(input.blockers[0].size, Vec3(2.f, 2.f, 0.2f));
  EXPECT_TRUE(input.boxes[0].walkable);
  EXPECT_EQ(input.boxes[0].size, Vec3(20.f, 0.2f, 20.f));

  const engine::NavBox& w = input.boxes[1];
  EXPECT_FALSE(w.walkable);
  // Scale applies along the wall's own axes, 3 * 2 = 6, and the turn is kept apart in the
  // rotation, so x is still the long side here.
  EXPECT_EQ(w.size, Vec3(6.f, 2.f, 0.2f));
  EXPECT_NEAR(glm::distance(w.position, Vec3(0.f, 1.f, 3.f)), 0.f, 1e-5f);
  EXPECT_NEAR(engine::AngleBetween(w.rotation, engine::EulerToQuat(Vec3(0.f, 90.f, 0.f))), 0.f, 0.01f);

  EXPECT_EQ(input.boxes[2].size, Vec3(2.f));              // radius 0.5 scaled by the largest axis, 2
  EXPECT_EQ(input.boxes[3].size, Vec3(0.6f, 2.f, 0.6f));  // capsule: 2 high, radius 0.3
  ASSERT_EQ(input.meshes.size(), 1u);
  EXPECT_TRUE(input.meshes[0].walkable);
  EXPECT_EQ(Vec3(input.meshes[0].toWorld * engine::Vec4(1.f, 0.f, 1.f, 1.f)), Vec3(1.f, 0.f, -5.f));
}

TEST_F(NavSceneInput, BuildsALevelOnceFromItsColliders) {
  engine::Layers::SetName(kFloorLayer, "Floor");
  Box(Child("Floor", Vec3(0.f, -0.1f, 0.f), kFloorLayer), Vec3(10.f, 0.2f, 10.f));
  Box(Child("Wall", Vec3(0.f, 1.f, 0.f)), Vec3(6.f, 2.f, 0.2f));
  int gathered = 0;
  auto gather = [&] {
    ++gathered;
    return engine::GatherNavInput(level);
  };
  const engine::NavBuildResult& built = nav.CachedData("levels/walled.json", gather);
  nav.CachedData("levels/walled.json", gather);
  // Layer names are set through static calls and so outlast this test's world. This call has to
  // follow the gathering, which needs the name set above, and precede the ASSERT, which may leave
  // the test early.
  engine::Layers::SetName(kFloorLayer, "");
  EXPECT_EQ(gathered, 1);
  ASSERT_TRUE(built.data) << built.error;
  nav.AddData(built.data);

  // The wall splits the straight way: the path goes round its end.
  engine::NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -2.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 2.f)));
  EXPECT_GE(agent.Corners().size(), 3u);
  // The wall ends at x = 3, so the way round is at least 2 * sqrt(3 * 3 + 2 * 2), about 7.2,
  // against 4 straight through; 6 tells the two apart.
  EXPECT_GT(agent.RemainingDistance(), 6.f);
  EXPECT_FALSE(nav.NearestPoint(Vec3(0.f, 0.f, 0.f), 0.3f));
}

}  // namespace
}  // namespace navtest
