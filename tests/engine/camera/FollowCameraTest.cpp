/*
 * Drives the main camera through follow cameras and checks the resulting position, direction and
 * field of view. Changes to targets, priorities or active objects reach the view when the world
 * runs a frame, so the tests change something, run frames and then read the main camera. They
 * cover which camera is live, the cut to the first one, the blend to the next, and a view that
 * holds still when nothing drives it. Shakes are read from the camera service as an offset apart
 * from the main camera's pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Cameras.h"
#include "engine/camera/FollowCamera.h"
#include "engine/camera/MainCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// At 20 frames a second the times used here are whole frames: 0.15 s is 3, 0.25 s is 5 and 0.5 s
// is 10.
constexpr float kFrame = 1.f / 20.f;

class CameraFollowing : public ::testing::Test {
 protected:
  FollowCamera& MakeFollow(const char* name, const Vec3& offset, float fieldOfView, int priority = 10) {
    auto& f = world.CreateObject(name).AddComponent<FollowCamera>();
    f.SetFollowTarget(&lead);
    f.SetLookAtTarget(&lead);
    f.SetFollowOffset(offset);
    f.SetFieldOfView(fieldOfView);
    f.SetPriority(priority);
    return f;
  }
  void Run(float seconds) {
    // Rounds because the float quotient may land just under a whole number, and truncating it
    // would drop a frame.
    for (int i = std::lround(seconds / kFrame); i > 0; --i) world.Frame(kFrame);
  }
  Vec3 ViewPosition() const { return main.GetTransform().Position(); }

  World world;
  // Both references are made from `world`, so it must be declared before them.
  MainCamera& main = world.CreateObject("main").AddComponent<MainCamera>();
  SceneObject& lead = world.CreateObject("lead");
};

TEST_F(CameraFollowing, TheLiveCameraPutsTheViewAtItsWorldOffsetFacingItsTarget) {
  lead.GetTransform().SetPosition({3.f, 0.f, 5.f});
  FollowCamera& f = MakeFollow("follow", {0.f, 10.f, -6.f}, 45.f);
  world.Frame(kFrame);
  EXPECT_TRUE(f.IsLive());
  // The target at (3, 0, 5) plus the offset (0, 10, -6) is (3, 10, -1).
  EXPECT_NEAR(glm::length(ViewPosition() - Vec3(3.f, 10.f, -1.f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(main.GetTransform().Forward() - glm::normalize(Vec3(0.f, -10.f, 6.f))), 0.f, 1e-5f);
  EXPECT_FLOAT_EQ(main.FieldOfView(), 45.f);

  // The target turning does not swing the view; moving it does move the view.
  lead.GetTransform().SetPositionAndRotation({4.f, 0.f, 5.f}, EulerToQuat({0.f, 90.f, 0.f}));
  world.Frame(kFrame);
  // Had the offset turned with the target, the quarter turn would have moved its -6 from the z
  // axis to the x axis.
  EXPECT_NEAR(glm::length(ViewPosition() - Vec3(4.f, 10.f, -1.f)), 0.f, 1e-5f);

  // An animated lens shows on the main camera in the same frame.
  world.Get<Tweens>().Property(f, &FollowCamera::FieldOfView, &FollowCamera::SetFieldOfView, 40.5f, 0.15f);
  Run(0.15f);
  EXPECT_FLOAT_EQ(main.FieldOfView(), 40.5f);

  // Without targets the view stops where it is.
  f.SetFollowTarget(nullptr);
  f.SetLookAtTarget(nullptr);
  lead.GetTransform().SetPosition({20.f, 0.f, 0.f});
  Run(0.5f);
  EXPECT_NEAR(glm::length(ViewPosition() - Vec3(4.f, 10.f, -1.f)), 0.f, 1e-5f);
}

TEST_F(CameraFollowing, TheHighestPriorityIsLiveAndTheLastEnabledWinsATie) {
  Cameras& cameras = world.Get<Cameras>();
  FollowCamera& a = MakeFollow("a", {0.f, 10.f, -6.f}, 60.f);
  // Ties with `a` at the default priority of 10 and is enabled later, so it wins; `c` at 5 loses
  // to both.
  FollowCamera& b = MakeFollow("b", {5.f, 10.f, -6.f}, 60.f);
  FollowCamera& c = MakeFollow("c", {-5.f, 10.f, -6.f}, 60.f, 5);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.Live(), &b);
  b.Owner().SetActive(false);
  // Switching off the live camera clears it at once, but a successor is chosen in the next frame.
  EXPECT_EQ(cameras.Live(), nullptr);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.Live(), &a);
  b.Owner().SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.Live(), &b);
  c.SetPriority(20);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.Live(), &c);
  EXPECT_FALSE(a.IsLive());
}

TEST_F(CameraFollowing, TheFirstCameraCutsAndASwitchBlendsOverHalfASecond) {
  world.GetTime().timeScale = 0.f;  // the blend runs on real time
  FollowCamera& a = MakeFollow("a", {0.f, 10.f, -10.f}, 60.f);
  world.Frame(kFrame);
  EXPECT_NEAR(glm::length(ViewPosition() - Vec3(0.f, 10.f, -10.f)), 0.f, 1e-5f);

  SceneObject& second = world.CreateObject("b");
  // Off before the component is added, so `b` is not yet in the running while it is set up and `a`
  // stays live until the switch.
  second.SetActive(false);
  FollowCamera& b = second.AddComponent<FollowCamera>();
  b.SetFollowTarget(&lead);
  b.SetLookAtTarget(&lead);
  b.SetFollowOffset({10.f, 10.f, -10.f});
  b.SetFieldOfView(30.f);
  // Switched as a level switches them: one object off, the other on.
  a.Owner().SetActive(false);
  second.SetActive(true);
  world.Frame(kFrame);
  // The frame of the switch still shows the old pose; the blend starts from there.
  EXPECT_NEAR(glm::length(ViewPosition() - Vec3(0.f, 10.f, -10.f)), 0.f, 1e-5f);
  EXPECT_TRUE(world.Get<Cameras>().IsBlending());
  Run(0.25f);
  // Halfway through, x from 0 to 10 is 5 and the field of view from 60 to 30 is 45. A linear blend
  // and a symmetric ease both pass through this point, so the test does not fix the curve.
  EXPECT_NEAR(ViewPosition().x, 5.f, 1e-4f);
  EXPECT_NEAR(main.FieldOfView(), 45.f, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(glm::length(ViewPosition() - Vec3(10.f, 10.f, -10.f)), 0.f, 1e-5f);
  EXPECT_FLOAT_EQ(main.FieldOfView(), 30.f);
  EXPECT_FALSE(world.Get<Cameras>().IsBlending());
}

TEST_F(CameraFollowing, WithoutALiveCameraTheViewStaysPut) {
  FollowCamera& f = MakeFollow("follow", {0.f, 10.f, -6.f}, 50.f);
  world.Frame(kFrame);  // it places the view
  world.Destroy(f.Owner());
  world.Frame(kFrame);
  // Taken after the frame that follows the destruction, so the comparison below covers only the
  // time without a live camera.
  const Vec3 placed = ViewPosition();
  lead.GetTransform().SetPosition({9.f, 0.f, 9.f});
  Run(0.5f);
  EXPECT_EQ(world.Get<Cameras>().Live(), nullptr);
  EXPECT_EQ(ViewPosition(), placed);
  EXPECT_FLOAT_EQ(main.FieldOfView(), 50.f);
}

}  // namespace

// A shake moves the picture across its line of sight, never further than its strength, and is over once it has died
// away; the main camera itself stays on the live camera's pose; a weaker shake does not cut a stronger one short.
TEST_F(CameraFollowing, AShakeSwingsThePictureAcrossWithinItsStrengthAndLeavesTheCameraWhereItIs) {
  MakeFollow("follow", {0.f, 10.f, -6.f}, 45.f);
  world.Frame(kFrame);
  const Vec3 rest = ViewPosition();
  const Vec3 forward = main.GetTransform().Forward();
  Cameras& cameras = world.Get<Cameras>();
  cameras.Shake(0.5f, 1.f);
  cameras.Shake(0.2f, 3.f);
  // The second shake is weaker but longer, and leaves the running strength at 0.5.
  EXPECT_FLOAT_EQ(cameras.Shaking(), 0.5f);
  float farthest = 0.f;
  for (int i = 0; i < 10; ++i) {
    world.Frame(kFrame);
    const Vec3 off = cameras.ShakeOffset();
    EXPECT_NEAR(glm::dot(off, forward), 0.f, 1e-4f);
    // The offset has two directions across the view, each up to 0.5, so its length can reach 0.5 *
    // sqrt(2), about 0.71.
    EXPECT_LE(glm::length(off), 0.5f * std::sqrt(2.f) + 1e-4f);
    EXPECT_EQ(ViewPosition(), rest) << "rays from the screen are cast as before";
    farthest = std::max(farthest, glm::length(off));
  }
  // The bounds above would also hold for a picture that does not move at all; this rules that out.
  EXPECT_GT(farthest, 0.05f);
  // With the ten frames above this makes 1.1 s: past the strong shake's 1 s but well inside the
  // weak one's 3 s, so a weak shake that had been kept would still show below.
  Run(0.6f);
  EXPECT_EQ(cameras.Shaking(), 0.f);
  EXPECT_EQ(cameras.ShakeOffset(), Vec3(0.f));

  cameras.Shake(0.2f, 1.f);
  EXPECT_FLOAT_EQ(cameras.Shaking(), 0.2f) << "once the strong shake is over a weak one starts";
}
