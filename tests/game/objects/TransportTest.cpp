// The two vehicles: the truck's waiting prisoners and drive, the helicopter's hover and climb.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "src/objects/TransportTruck.h"
#include "tests/game/objects/ExitFixture.h"

namespace objtest {
namespace {

using Client::Scripts::TransportTruck;

// The lead, and the vehicle's point to run to far from its trigger, so that the test decides when he boards.
std::string FarRunPoint(std::string exit) {
  // The swap matches the literal text of the Run child, spacing included, so it depends on how
  // Exit() writes that child.
  return Replaced(std::move(exit), R"({"name": "Run"})", R"({"name": "Run", "position": [-4, 0, 0]})");
}
const std::string kLead = Inmate("Lead", {0.f, 0.f, 1.f}, R"("IsLead": true)");

// Prisoner i stands at (i, 0, 4) in his parent's space; WaitingLeft() looks him up by the same
// numbered name.
std::string Waiting(int i) {
  return R"({"name": "Waiting)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) + R"(, 0, 4]})";
}

class Transport : public ExitFixture {
 protected:
  // Frames for `seconds` of game time, rounded to whole frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
  // The lead steps into the vehicle; returns after the frame of the departure.
  bool Depart() {
    // A failed placement ends the call with false, and so does a vehicle that is not done within
    // five frames, which is why callers assert the result.
    if (!Agent("Lead").PlaceAt(kInVehicle)) return false;
    return FramesUntil([this] { return Vehicle().IsDone(); }, 5);
  }
  // A prisoner counts for as long as he is found directly under Exit, so one who is destroyed or
  // moved to another parent drops out.
  int WaitingLeft() {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += level_->FindChild("Exit/Waiting" + std::to_string(i)) != nullptr;
    return n;
  }
};

TEST_F(Transport, TheTruckSendsItsWaitingPrisonersAwayOneByOneAndTheRestAtTheDeparture) {
  std::string waiting, refs;
  for (int i = 1; i <= 5; ++i) {
    waiting += ", " + Waiting(i);
    refs += std::string(i > 1 ? ", " : "") + "\"@Exit/Waiting" + std::to_string(i) + "\"";
  }
  std::string exit = FarRunPoint(Exit("TransportTruck", R"("_waitingFreePrisoners": [)" + refs + "]"));
  // The last "]}" closes the exit's list of children. The text of the prisoners starts with a
  // comma, so putting it there extends that list and makes the paths @Exit/Waiting1 to
  // @Exit/Waiting5 resolve.
  exit.insert(exit.rfind("]}"), waiting);
  LoadExit(kLead, exit);
  Place("Lead", kInFinish);
  std::vector<int> left;
  // Each step is 15 frames and sees one prisoner go: five become four, then three. Three more
  // frames follow before the lead boards, too few for another to leave, so the departure still has
  // three to send off.
  for (int step = 0; step < 2; ++step) {
    Seconds(0.25f);
    left.push_back(WaitingLeft());
  }
  EXPECT_EQ(left, (std::vector<int>{4, 3}));
  Seconds(0.05f);
  Place("Lead", kInVehicle);  // the departure, 0.6 s after the finish
  ASSERT_TRUE(Vehicle().IsDone());
  EXPECT_EQ(WaitingLeft(), 0) << "the three left go at once";
  Seconds(1.f);
  EXPECT_EQ(WaitingLeft(), 0);
}

TEST_F(Transport, TheTruckFiresDriveAndReachesItsPointAfterTheDelayAndDriveDurationStillRocking) {
  // Away is put at z = 3 inside Exit, yet the truck is expected at z = 9 in the world, so the
  // expected end includes the 6 that the exit itself is offset by.
  const std::string truck = FarRunPoint(Exit(
      "TransportTruck", R"("_driveDuration": 2, "_pointToDrive": "@Exit/Away", "_animator": "@Exit/Vehicle/Model:Animator")",
      R"({"name": "Model", "components": [{"type": "Animator", "kind": "Vehicle"}]})"));
  LoadExit(kLead, Replaced(truck, R"("children": [)", R"("children": [{"name": "Away", "position": [10, 0, 3]}, )"));
  Seconds(0.5f);
  const engine::Quat idle = InLevel("Exit/Vehicle").GetTransform().Rotation();
  Seconds(0.3f);
  EXPECT_NE(InLevel("Exit/Vehicle").GetTransform().Rotation(), idle) << "it rocks while it idles";
  Place("Lead", kInFinish);
  ASSERT_TRUE(Depart());
  const Vec3 start = InLevel("Exit/Vehicle").GetTransform().Position();
  engine::Animator& model = *InLevel("Exit/Vehicle/Model").GetComponent<engine::Animator>();
  EXPECT_EQ(model.CurrentPose().clip, engine::Clip::Travel);
  // Five frames are 0.083 s, still inside the wait, so the position has to be exactly the one read
  // at the departure.
  Frames(5);
  EXPECT_EQ(InLevel("Exit/Vehicle").GetTransform().Position(), start) << "the 0.1 s wait";
  Seconds(1.f);
  const engine::Quat driving = InLevel("Exit/Vehicle").GetTransform().Rotation();
  Seconds(0.3f);
  EXPECT_NE(InLevel("Exit/Vehicle").GetTransform().Rotation(), driving) << "the engine still runs";
  // The frames since the departure now come to 5 + 60 + 18 + 42 = 125, within one frame of the 2.1
  // s that the wait and the drive take. A shorter step here would read the position before the
  // truck arrives.
  Seconds(0.7f);
  const Vec3 end = InLevel("Exit/Vehicle").GetTransform().Position();
  EXPECT_NEAR(end.x, 10.f, 1e-3f);
  EXPECT_NEAR(end.z, 9.f, 1e-3f);
}

TEST_F(Transport, TheHelicopterStopsSwayingAndClimbsTwentyUnitsInItsDriveDuration) {
  LoadExit(kLead, FarRunPoint(Exit("TransportHelicopter", R"("_driveDuration": 3)")));
  engine::Transform& heli = InLevel("Exit/Vehicle").GetTransform();
  Seconds(0.5f);
  const Vec3 hover = heli.Position();
  Seconds(0.3f);
  EXPECT_NE(heli.Position(), hover) << "it sways while it hovers";
  // The bound is the diagonal of a cube with side 0.11, about 0.19, so it allows a sway of up to
  // 0.11 on all three axes at once around the resting point (0, 0, 9).
  EXPECT_LT(glm::distance(heli.Position(), Vec3(0.f, 0.f, 9.f)), 0.11f * std::sqrt(3.f));
  Place("Lead", kInFinish);
  ASSERT_TRUE(Depart());
  // Position and rotation are read after the departure frame, when the sway has ended; x, z and
  // the rotation must keep these values during the climb.
  const Vec3 left = heli.Position();
  const engine::Quat turned = heli.Rotation();
  Seconds(1.5f);
  EXPECT_NEAR(heli.Position().x, left.x, 1e-4f) << "straight up";
  EXPECT_NEAR(heli.Position().z, left.z, 1e-4f);
  EXPECT_GT(heli.Position().y, left.y + 1.f);
  EXPECT_EQ(heli.Rotation(), turned) << "the sway stopped where it was";
  Seconds(1.5f);
  const Vec3 top = heli.Position();
  EXPECT_NEAR(top.y, 20.f, 0.1f) << "20 above where it hovered, within its sway";
  // Exact equality works here because the 3 s of the climb have already passed when the top is
  // read.
  Seconds(0.5f);
  EXPECT_EQ(heli.Position(), top) << "the climb is over after its drive duration";
}

}  // namespace
}  // namespace objtest
