/*
 * Loads a level whose cameras are described in JSON, instantiates it and runs one frame to see the
 * cameras work together. The "@Lead" references must resolve to the level's own object, and the
 * follow camera must then drive the main camera's pose and lens.
 */
#include "engine/camera/Cameras.h"
#include "engine/camera/FollowCamera.h"
#include "engine/camera/MainCamera.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;

namespace {

using CameraContent = contenttest::ContentFixture;

TEST_F(CameraContent, CamerasComeFromContentAndFollowTheirTargets) {
  const Template& t = Load({{"layers.json", R"({"Default": 0})"}, {"level.json", R"({
    "name": "Level",
    "children": [
      {"name": "Lead", "position": [1, 0, 5]},
      {"name": "Main", "components": [{"type": "MainCamera", "fieldOfView": 50, "near": 0.5, "far": 200}]},
      {"name": "Follow", "components": [{"type": "FollowCamera", "follow": "@Lead", "lookAt": "@Lead",
                                         "fieldOfView": 35, "followOffset": [0, 8, -4], "priority": 3}]}]})"}},
                           "level.json");
  SceneObject& level = Instantiate(world_, t);
  auto* follow = level.FindChild("Follow")->GetComponent<FollowCamera>();
  auto* main = level.FindChild("Main")->GetComponent<MainCamera>();
  ASSERT_TRUE(follow && main);
  EXPECT_EQ(follow->FollowTarget(), level.FindChild("Lead"));
  EXPECT_EQ(follow->Priority(), 3);
  EXPECT_FLOAT_EQ(main->FarPlane(), 200.f);
  world_.Frame(1.f / 60.f);
  EXPECT_EQ(world_.Get<Cameras>().Main(), main);
  // Lead's (1, 0, 5) plus the offset (0, 8, -4) gives (1, 8, 1).
  EXPECT_NEAR(glm::length(main->GetTransform().Position() - Vec3(1.f, 8.f, 1.f)), 0.f, 1e-5f);
  // The live camera's 35 degrees replace the 50 the main camera was loaded with.
  EXPECT_FLOAT_EQ(main->FieldOfView(), 35.f);
}

}  // namespace
