// Physics components written in content: registered by class name, fields by their names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "tests/engine/physics/Scene.h"
#include "tests/support/TempDir.h"

namespace physicstest {
namespace {

// The numbers here are the ones the test works out its answers from, so change both together.
// Crate and Hook share the position (0, 3, 0), and the joint on Hook names Crate's body by object
// name and component type, which keeps the crate up until the joint is disabled.
constexpr const char* kLevel = R"({
  "name": "Yard",
  "children": [
    { "name": "Floor", "layer": "Floor", "position": [0, -0.5, 0], "scale": [20, 1, 20],
      "components": [ { "type": "BoxCollider" } ] },
    { "name": "Ramp", "position": [0, 0, 8],
      "components": [ { "type": "MeshCollider", "vertices": [[-1, 0, -1], [-1, 1, 1], [1, 1, 1]],
                        "triangles": [0, 1, 2] } ] },
    { "name": "Zone", "position": [0, 0.5, 0],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0] } ] },
    { "name": "Guard", "position": [5, 0, 0],
      "components": [ { "type": "RigidBody", "isKinematic": true },
                      { "type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0] } ] },
    { "name": "Crate", "position": [0, 3, 0],
      "components": [ { "type": "RigidBody", "mass": 4, "interpolation": "Extrapolate" },
                      { "type": "SphereCollider", "radius": 0.25 } ] },
    { "name": "Hook", "position": [0, 3, 0],
      "components": [ { "type": "FixedJoint", "connectedBody": "@Crate:RigidBody", "breakForce": 1000,
                        "enablePreprocessing": false } ] }
  ]
})";

class PhysicsContent : public testing::Test {
 protected:
  PhysicsContent() {
    std::filesystem::copy_file(std::filesystem::path(CELLBREAK_CONTENT_DIR) / "layers.json", root_ / "layers.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it.
    std::ofstream(root_ / "yard.json") << kLevel;
  }
  testsupport::TempDir temp_;
  // Initialised from temp_, so it must stay declared after it.
  std::filesystem::path root_ = temp_.Path();
};

TEST_F(PhysicsContent, LevelOfPhysicsComponentsLoadsAndPlays) {
  Scene s;
  auto& content = s.world.Get<engine::Content>();
  content.SetRoot(root_);
  std::vector<engine::ContentError> errors;
  auto level = content.LoadTemplate("yard.json", errors);
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  ASSERT_TRUE(level);
  engine::SceneObject& yard = engine::Instantiate(s.world, *level);

  auto& crate = *yard.FindChild("Crate")->GetComponent<engine::RigidBody>();
  EXPECT_EQ(crate.Mass(), 4.f);
  EXPECT_EQ(crate.GetInterpolation(), engine::RigidBody::Interpolation::Extrapolate);
  auto& hook = *yard.FindChild("Hook")->GetComponent<engine::FixedJoint>();
  EXPECT_EQ(hook.ConnectedBody(), &crate);
  EXPECT_EQ(hook.BreakForce(), 1000.f);
  EXPECT_FALSE(hook.EnablePreprocessing());

  // Drops a ray from y = 10 and returns the name with the height in rounded tenths. The ramp rises
  // from 0 to 1 over z = 7 to 9, so at z = 8.6 it is 0.8 high, "Ramp@8". The crate's top at 3 +
  // 0.25 gives 32.5, rounded to 33.
  const auto down = [&](float x, float z, engine::QueryFilter f = {}) {
    auto hit = s.physics.RayCast(Vec3(x, 10.f, z), Vec3(0.f, -1.f, 0.f), 20.f, f);
    return hit ? hit->object->Name() + "@" + std::to_string(static_cast<int>(std::round(hit->point.y * 10.f))) : "none";
  };
  EXPECT_EQ(down(9.f, -9.f), "Floor@0");
  EXPECT_EQ(down(0.5f, 8.6f), "Ramp@8");
  EXPECT_EQ(down(0.f, 0.f), "Crate@33");
  EXPECT_EQ(down(0.9f, 0.9f), "Zone@15");
  EXPECT_EQ(down(5.f, 0.f), "Guard@20");
  EXPECT_EQ(down(5.f, 0.f, {engine::Layers::Mask({"Floor"})}), "Floor@0");

  yard.FindChild("Zone")->AddComponent<Journal>(s.journal);
  hook.SetEnabled(false);  // let the crate drop into the zone
  // At 0.02 s a step this is 1.2 s, while the fall of 2.75 m takes about 0.75 s.
  s.Step(60);
  // The crate rests one radius above the floor, so the trigger zone did not hold it up.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.03f);
  EXPECT_NE(std::find(s.journal.begin(), s.journal.end(), "Zone+Crate"), s.journal.end());
}

}  // namespace
}  // namespace physicstest
