// The shipped start scene and first level: after the tap and the finish intro, a drag walks the lead and the
// joystick shows under the finger.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DataFolder.h"
#include "tests/characters/CharacterFixture.h"

namespace chartest {
namespace {

using ShippedLevel = gametest::GameFixture;

TEST_F(ShippedLevel, ADragAfterTheIntroWalksTheLeadForwardWithTheJoystickUnderTheFinger) {
  // The data folder and the content root are set before loading, since the scene path is relative
  // to that root.
  world.Get<engine::DataFolder>().SetPath(folder / "data");
  world.Get<engine::Content>().SetRoot(CELLBREAK_CONTENT_DIR);
  std::vector<engine::ContentError> errors;
  auto scene = world.Get<engine::Content>().LoadTemplate("scenes/start.json", errors);
  ASSERT_TRUE(scene && errors.empty());
  engine::Instantiate(world, *scene);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  };
  auto& pointer = world.Get<engine::Pointer>();
  frames(3);
  // The tap spans two frames: one sees the pointer down, the next sees it released.
  pointer.Press({540.f, 960.f});
  frames(1);
  pointer.Release();
  frames(1);
  ASSERT_TRUE(GameManager::IsGameStarted.Value());
  frames(160);
  ASSERT_TRUE(GameManager::CanMovePlayer.Value()) << "the finish intro is over";

  std::vector<Vec3> moved;
  // The subscription starts only after the intro, so moved holds no position sent before the drag.
  auto& l = world.CreateObject("Journal").AddComponent<gametest::Listener>();
  BaseFollower::OnLeadMoved.Sub(&l, [&](const Vec3& p) { moved.push_back(p); });
  BasePlayer* lead = Level::Player();
  ASSERT_NE(lead, nullptr);
  const Vec3 start = lead->GetTransform().Position();
  // One frame passes between the press and the move, so the press point is taken before the finger
  // leaves it.
  pointer.Press({540.f, 800.f});
  frames(1);
  pointer.MoveTo({540.f, 1200.f});
  frames(60);

  // The drag raises y by 400 and leaves x alone, so the lead should go along +Z with almost no
  // sideways drift.
  const Vec3 walked = lead->GetTransform().Position() - start;
  EXPECT_GT(walked.z, 2.f) << "the camera looks along +Z";
  EXPECT_NEAR(walked.x, 0.f, 0.1f);
  EXPECT_FALSE(moved.empty());
  const engine::SceneObject* ring = world.Find("Canvas")->FindChild("JoystickOverlay/Ring");
  ASSERT_NE(ring, nullptr);
  // The ring is at full size and stays where the finger first went down, at y 800, although the
  // finger is now at 1200.
  EXPECT_EQ(ring->GetTransform().LocalScale(), Vec3(1.f));
  EXPECT_EQ(engine::Vec2(ring->GetTransform().LocalPosition()), engine::Vec2(540.f, 800.f));
}

}  // namespace
}  // namespace chartest
