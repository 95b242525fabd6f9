// Dragging steers the current lead one camera-relative step per frame, through the pointer, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/characters/PlayerMovementController.h"
#include "tests/game/characters/CharacterFixture.h"

namespace chartest {
namespace {

using Client::Scripts::PlayerMovementController;
using engine::Vec2;

const Vec2 kCentre{540.f, 960.f};

class DragFixture : public CharacterFixture {
 protected:
  // A lead and a free prisoner, each with a drag control of his own, under a camera pitched 55 degrees down and
  // turned 90 degrees about Y (its right is -Z, its forward +X and down); play started.
  void Load(const std::string& levelFields = "") {
    LoadLevel(Prisoner("Lead", {0.f, 0.f, -6.f}, R"("IsLead": true)", true) + "," +
                  Prisoner("Second", {-3.f, 0.f, 6.f}, R"("IsFree": true)", true),
              {55.f, 90.f, 0.f},
              R"("_leadPlayer": "@Lead:BasePlayer")" + (levelFields.empty() ? "" : ", " + levelFields));
    GameManager::IsGameStarted.Value(true);
    Frames(1);
  }
  // Presses at `from`, moves the finger to `to` on the next frame and holds it there for `frames` frames.
  void Drag(Vec2 from, Vec2 to, int frames) {
    Pointer().Press(from);
    Frames(1);
    Pointer().MoveTo(to);
    Frames(frames);
  }
  Vec3 Position(const std::string& name) { return InLevel(name).GetTransform().Position(); }
};

struct DirectionCase {
  const char* name;
  Vec2 drag;     // screen pixels from the press point
  Vec3 walking;  // expected horizontal direction
};

class DragDirection : public DragFixture, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DragDirection, TheLeadWalksTowardsTheFingerAlongTheCamerasRightAndTiltedForwardAxes) {
  Load();
  const Vec3 start = Position("Lead");
  Drag(kCentre, kCentre + GetParam().drag, 30);
  const Vec3 walked = Position("Lead") - start;
  ASSERT_GT(glm::length(walked), 1.f);
  const Vec3 expected = glm::normalize(GetParam().walking);
  EXPECT_NEAR(Flat(walked).x, expected.x, 0.03f);
  EXPECT_NEAR(Flat(walked).z, expected.z, 0.03f);
}

// Forward is tilted down by 55 degrees, so a diagonal drag keeps only cos 55 of its forward part on the floor.
const float kForwardShare = std::cos(glm::radians(55.f));
INSTANTIATE_TEST_SUITE_P(Drags, DragDirection,
                         ::testing::Values(DirectionCase{"Right", {200.f, 0.f}, {0.f, 0.f, -1.f}},
                                           DirectionCase{"Up", {0.f, 200.f}, {1.f, 0.f, 0.f}},
                                           DirectionCase{"Left", {-200.f, 0.f}, {0.f, 0.f, 1.f}},
                                           DirectionCase{"Down", {0.f, -200.f}, {-1.f, 0.f, 0.f}},
                                           DirectionCase{"UpRightLong", {700.f, 700.f}, {kForwardShare, 0.f, -1.f}},
                                           DirectionCase{"UpRightShort", {60.f, 60.f}, {kForwardShare, 0.f, -1.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeadZoneCase {
  float pixels;
  bool moves;
};

class DragDeadZone : public DragFixture, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DragDeadZone, ADragShorterThanTheSquaredDeadZoneDoesNothing) {
  Load();
  Drag(kCentre, kCentre + Vec2(GetParam().pixels, 0.f), 5);
  EXPECT_EQ(Agent("Lead").HasPath(), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Pixels, DragDeadZone, ::testing::Values(DeadZoneCase{70.f, false}, DeadZoneCase{71.f, true}));

struct GateCase {
  const char* name;
  bool started;
  bool canMove;
  bool gameOver;
  bool moves;
};

class DragGate : public DragFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(DragGate, DragsCountOnlyInAStartedMovableUnfinishedGame) {
  Load();
  GameManager::IsGameStarted.Value(GetParam().started);
  GameManager::CanMovePlayer.Value(GetParam().canMove);
  GameManager::IsGameOver = GetParam().gameOver;
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_EQ(Agent("Lead").HasPath(), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Flags, DragGate,
                         ::testing::Values(GateCase{"Playing", true, true, false, true},
                                           GateCase{"NotStarted", false, true, false, false},
                                           GateCase{"MovementForbidden", true, false, false, false},
                                           GateCase{"GameOver", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragFixture, APressAtTheScreenOriginStartsNoDrag) {
  Load();
  Drag({0.f, 0.f}, {300.f, 300.f}, 10);
  EXPECT_FALSE(Agent("Lead").HasPath());
  Pointer().Release();
  Frames(1);
  Drag({1.f, 0.f}, {300.f, 300.f}, 10);
  EXPECT_TRUE(Agent("Lead").HasPath());
}

TEST_F(DragFixture, OnlyTheLeadsControlStepsAndAfterHisDeathTheSuccessorsTakesOver) {
  Load(R"("_showSimpleDeadEffect": false)");
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_TRUE(Agent("Lead").HasPath());
  EXPECT_FALSE(Agent("Second").HasPath()) << "the free prisoner's control waits while he is not the lead";
  Pointer().Release();
  Frames(1);

  BasePlayer& lead = Player("Lead");
  lead.Death();
  GameManager::OnPlayerDead.Pub(&lead, nullptr);
  Frames(1);
  EXPECT_EQ(InLevel("Lead").GetComponent<PlayerMovementController>(), nullptr);
  ASSERT_NE(InLevel("Second").GetComponent<PlayerMovementController>(), nullptr) << "the others keep theirs";

  BasePlayer& second = Player("Second");
  second.SetLead();
  BaseFollower::Lead.Value(&second);
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 10);
  EXPECT_TRUE(Agent("Second").HasPath());
}

TEST_F(DragFixture, TheMovingLeadPublishesEveryStepAndWalksOnToTheLastOneAfterTheRelease) {
  Load();
  std::vector<Vec3> moved;
  auto& l = MakeListener("Journal");
  BaseFollower::OnLeadMoved.Sub(&l, [&](const Vec3& p) { moved.push_back(p); });
  Drag(kCentre, kCentre + Vec2(0.f, 300.f), 1);
  EXPECT_TRUE(moved.empty()) << "the lead is still at rest on his first step";
  Frames(30);
  EXPECT_GE(moved.size(), 25u);
  EXPECT_NEAR(glm::distance(moved.back(), Agent("Lead").Destination()), 0.f, 0.05f);

  Pointer().Release();
  const std::size_t published = moved.size();
  Frames(120);
  EXPECT_EQ(moved.size(), published) << "no step without the finger";
  EXPECT_FALSE(Agent("Lead").HasPath());
  const Vec3 rest = Position("Lead");
  EXPECT_LT(glm::length(Vec2(rest.x - moved.back().x, rest.z - moved.back().z)), 0.3f)
      << "he halts at the last step's point";
}

}  // namespace
}  // namespace chartest
