/*
 * Checks how the main camera turns screen points into world rays and world points back into screen
 * points, and that its view matrix matches its pose. Screen points count from the bottom left in
 * the size held by the pointer service, so the projection tests set that size first; the third
 * component is depth along the view. The expected values come from plain trigonometry or from a
 * matrix worked out anew from the camera's world pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/camera/MainCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"

using namespace engine;

namespace {

class CameraView : public ::testing::Test {
 protected:
  World world;
  MainCamera& camera = world.CreateObject("camera").AddComponent<MainCamera>();
};

TEST_F(CameraView, RaysThroughScreenPointsProjectBackOntoThem) {
  world.Get<Pointer>().SetScreenSize({1080.f, 1920.f});
  camera.GetTransform().SetPositionAndRotation({2.f, 10.f, -6.f}, EulerToQuat({50.f, 20.f, 0.f}));
  for (Vec2 screen : {Vec2(0.f), Vec2(1080.f, 1920.f), Vec2(540.f, 960.f), Vec2(100.f, 1700.f), Vec2(1000.f, 30.f)}) {
    SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y);
    const Ray ray = camera.RayFromScreen(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    // A ray starts on the near plane, so its origin projects to that depth.
    EXPECT_NEAR(camera.ScreenFromWorld(ray.origin).z, camera.NearPlane(), 1e-3f);
    for (float distance : {1.f, 40.f}) {
      // Only x and y are compared after the round trip: z is depth along the view, which for a
      // slanted ray is less than the distance along it.
      const Vec3 back = camera.ScreenFromWorld(ray.GetPoint(distance));
      EXPECT_NEAR(back.x, screen.x, 0.05f);
      EXPECT_NEAR(back.y, screen.y, 0.05f);
    }
  }
}

// The view matrix is asked for many times a frame; whatever moved the camera since, it is the exact inverse of its
// present pose, bit for bit, including a pose that differs only by the sign of a zero.
TEST_F(CameraView, TheViewMatrixFollowsEveryMoveBitForBit) {
  // The parent lets the world pose change while the camera's own local pose does not, so a matrix
  // kept by local pose alone would be caught.
  SceneObject& rig = world.CreateObject("rig");
  camera.Owner().SetParent(&rig, false);
  const auto exact = [&] {
    const Transform& t = camera.GetTransform();
    return glm::inverse(Compose(t.Position(), t.Rotation(), Vec3(1.f)));
  };
  // The order matters. The rig goes back to the origin without rotation before the last two moves,
  // which then differ only in the sign of a zero. As -0.f == 0.f holds, a check with == would see
  // no change between them.
  const std::function<void()> moves[] = {
      [&] { camera.GetTransform().SetPositionAndRotation({2.f, 10.f, -6.f}, EulerToQuat({50.f, 20.f, 0.f})); },
      [&] { camera.GetTransform().SetRotation(EulerToQuat({10.f, 0.f, 0.f})); },
      [&] { rig.GetTransform().SetPosition({0.f, 0.f, 3.f}); },
      [&] { rig.GetTransform().SetRotation(EulerToQuat({0.f, 90.f, 0.f})); },
      [&] { rig.GetTransform().SetPositionAndRotation({0.f, 0.f, 0.f}, Quat(1.f, 0.f, 0.f, 0.f)); },
      [&] { camera.GetTransform().SetLocalPosition({0.f, 0.f, 0.f}); },
      [&] { camera.GetTransform().SetLocalPosition({-0.f, 0.f, 0.f}); },
  };
  for (std::size_t i = 0; i < std::size(moves); ++i) {
    SCOPED_TRACE(i);
    moves[i]();
    // The second ask follows no move, so a matrix kept from the first has to be as exact as a new
    // one.
    for (int ask = 0; ask < 2; ++ask) {
      const Mat4 view = camera.ViewMatrix();
      const Mat4 want = exact();
      // Compares bytes because == on floats takes 0 and -0 as equal.
      EXPECT_EQ(std::memcmp(&view, &want, sizeof view), 0);
    }
  }
}

struct ViewCase {
  Vec2 screen;
  float fieldOfView;
};

TEST_F(CameraView, TheFieldOfViewSpansTheScreenHeightFromTheBottomLeft) {
  for (const ViewCase& c : {ViewCase{{1080.f, 1920.f}, 60.f}, ViewCase{{1920.f, 1080.f}, 40.f}}) {
    SCOPED_TRACE(c.fieldOfView);
    world.Get<Pointer>().SetScreenSize(c.screen);
    camera.SetFieldOfView(c.fieldOfView);
    // Half the visible height at depth 10: for 60 degrees it is 10 * tan(30°), about 5.77. On the
    // 1080 by 1920 screen half the width is 5.77 * 1080 / 1920, about 3.25.
    const float up = 10.f * std::tan(glm::radians(c.fieldOfView) / 2.f);
    const float right = up * c.screen.x / c.screen.y;
    const struct {
      Vec3 world, screen;
    } points[] = {
        {{0.f, 0.f, 10.f}, {c.screen / 2.f, 10.f}},
        {{0.f, up, 10.f}, {c.screen.x / 2.f, c.screen.y, 10.f}},
        {{right, 0.f, 10.f}, {c.screen.x, c.screen.y / 2.f, 10.f}},
        {{-right, -up, 10.f}, {0.f, 0.f, 10.f}},
    };
    for (const auto& p : points) {
      const Vec3 s = camera.ScreenFromWorld(p.world);
      EXPECT_NEAR(glm::length(s - p.screen), 0.f, 0.05f) << s.x << " " << s.y << " " << s.z;
    }
    // The camera has not been moved in this test, so the ray through the middle runs straight
    // along kForward.
    EXPECT_NEAR(glm::length(camera.RayFromScreen(c.screen / 2.f).direction - kForward), 0.f, 1e-5f);
    // Depth is negative behind the camera, which is how a caller can tell such a point from one in
    // view.
    EXPECT_LT(camera.ScreenFromWorld({0.f, 0.f, -5.f}).z, 0.f);
  }
}

}  // namespace
