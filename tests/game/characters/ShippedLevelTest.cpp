// The shipped start scene and first level: after the tap and the finish intro, a drag walks the lead and the
// joystick shows under the finger; a freed prisoner trails him up the cell block's corridor.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DataFolder.h"
#include "src/game/StartScene.h"
#include "tests/game/characters/CharacterFixture.h"

namespace chartest {
namespace {

class ShippedLevel : public gametest::GameFixture {
 protected:
  // Starts the shipped game, taps the start screen and waits out the finish intro.
  void PlayFirstLevel() {
    world.Get<engine::DataFolder>().SetPath(folder / "data");
    world.Get<engine::Content>().SetRoot(CELLBREAK_CONTENT_DIR);
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(Client::Scripts::BuildStartScene(world, errors) && errors.empty());
    Frames(3);
    Pointer().Press({540.f, 960.f});
    Frames(1);
    Pointer().Release();
    Frames(1);
    ASSERT_TRUE(GameManager::IsGameStarted.Value());
    Frames(160);
    ASSERT_TRUE(GameManager::CanMovePlayer.Value()) << "the finish intro is over";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Presses at `from`, moves the finger to `to` and holds it there for `frames` frames, then lifts it.
  void Drag(const engine::Vec2& from, const engine::Vec2& to, int frames) {
    Pointer().Press(from);
    Frames(1);
    Pointer().MoveTo(to);
    Frames(frames);
    Pointer().Release();
    Frames(1);
  }
  engine::Pointer& Pointer() { return world.Get<engine::Pointer>(); }
  BasePlayer& InLevel(const std::string& name) {
    return *Level::LevelTransform()->Owner().FindChild(name)->GetComponent<BasePlayer>();
  }
};

TEST_F(ShippedLevel, ADragAfterTheIntroWalksTheLeadForwardWithTheJoystickUnderTheFinger) {
  PlayFirstLevel();
  std::vector<Vec3> moved;
  auto& l = world.CreateObject("Journal").AddComponent<gametest::Listener>();
  BaseFollower::OnLeadMoved.Sub(&l, [&](const Vec3& p) { moved.push_back(p); });
  BasePlayer* lead = Level::Player();
  ASSERT_NE(lead, nullptr);
  const Vec3 start = lead->GetTransform().Position();
  Pointer().Press({540.f, 800.f});
  Frames(1);
  Pointer().MoveTo({540.f, 1200.f});
  Frames(60);

  const Vec3 walked = lead->GetTransform().Position() - start;
  EXPECT_GT(walked.z, 2.f) << "the camera looks along +Z";
  EXPECT_NEAR(walked.x, 0.f, 0.1f);
  EXPECT_FALSE(moved.empty());
  const engine::SceneObject* ring = world.Find("Canvas")->FindChild("JoystickOverlay/Ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->GetTransform().LocalScale(), Vec3(1.f));
  EXPECT_EQ(engine::Vec2(ring->GetTransform().LocalPosition()), engine::Vec2(540.f, 800.f));
}

TEST_F(ShippedLevel, ThePrisonerTheLeadWalksIntoFollowsHimUpTheCorridorAndComesToRestAfterHim) {
  PlayFirstLevel();
  BasePlayer& freed = InLevel("Prisoner1");
  ASSERT_FALSE(freed.IsFree);
  Drag({540.f, 800.f}, {900.f, 800.f}, 75);
  ASSERT_TRUE(freed.IsFree);
  EXPECT_FALSE(InLevel("Prisoner2").IsFree);
  Frames(50);
  Drag({540.f, 800.f}, {180.f, 800.f}, 64);  // out of his cell into the corridor
  Frames(35);

  const Vec3 before = freed.GetTransform().Position();
  Drag({540.f, 800.f}, {540.f, 1200.f}, 180);
  EXPECT_GT(freed.GetTransform().Position().z - before.z, 2.f) << "he trails the lead";
  Frames(4 * 60);
  const Vec3 rest = freed.GetTransform().Position();
  Frames(30);
  EXPECT_LT(glm::distance(freed.GetTransform().Position(), rest), 0.01f) << "at rest once the lead has stopped";
}

}  // namespace
}  // namespace chartest
