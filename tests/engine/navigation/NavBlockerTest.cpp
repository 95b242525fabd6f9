// Blockers: the ground they stand on is shut to agents while they are enabled and open once they are not,
// whatever the order of data and switches; an agent on its way when the ground shuts stops short of it and goes
// on when it opens, unless his walk was called off.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/navigation/NavBlocker.h"
#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::NavAgent;
using engine::NavBlocker;

// A wall across a 10 x 20 floor at z = 0 with a doorway 2 wide in its middle, and blockers that can stand in the
// doorway, like a shut door's leaves; the agent starts south of the wall and heads north.
class Doorway : public NavFixture {
 protected:
  static constexpr float kWallNorth = 0.15f;

  NavBlocker& Blocker(const char* name) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(Vec3(0.f, 1.f, 0.f));
    auto& blocker = o.AddComponent<NavBlocker>();
    blocker.SetSize(Vec3(2.f, 2.f, 0.2f));
    return blocker;
  }
  engine::NavBuildInput Ground(const NavBlocker& blocker) const {
    engine::NavBuildInput input{{Floor(-5, -10, 5, 10), Wall(-5, -0.15f, -1, kWallNorth), Wall(1, -0.15f, 5, kWallNorth)}, {}};
    input.blockers.push_back(blocker.WorldBox());
    return input;
  }
  // Walks the agent towards the far side and tells whether it got through the doorway.
  bool GetsThrough(NavAgent& agent) {
    agent.SetDestination(Vec3(0.f, 0.f, 6.f));
    RunUntil([&] { return !agent.HasPath(); }, 600);
    return agent.GetTransform().Position().z > kWallNorth;
  }
};

struct DoorwayCase {
  const char* name;
  std::function<void(Doorway&, NavBlocker& a, NavBlocker& b, const std::function<void()>& addData)> script;
  bool through;
};
void PrintTo(const DoorwayCase& c, std::ostream* os) { *os << c.name; }

class BlockedDoorway : public Doorway, public ::testing::WithParamInterface<DoorwayCase> {};

// Two blockers stand in the doorway; each case switches them, and adds the data, in its own order.
TEST_P(BlockedDoorway, AgentsCrossOnlyWhileNoEnabledBlockerStandsThere) {
  NavBlocker& a = Blocker("A");
  NavBlocker& b = Blocker("B");
  const engine::NavBuildInput ground = Ground(a);
  GetParam().script(*this, a, b, [&] { AddLevel(ground); });
  ASSERT_EQ(nav.DataCount(), 1);
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  const bool through = GetsThrough(agent);
  EXPECT_EQ(through, GetParam().through);
  if (!through) {
    EXPECT_LT(agent.GetTransform().Position().z, -0.4f) << "it halts short of the shut ground";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, BlockedDoorway,
    ::testing::Values(DoorwayCase{"BothOff",
                                  [](auto&, auto& a, auto& b, auto& addData) {
                                    a.SetEnabled(false);
                                    b.SetEnabled(false);
                                    addData();
                                  },
                                  true},
                      DoorwayCase{"OnBeforeTheDataComesIn",
                                  [](auto&, auto&, auto& b, auto& addData) {
                                    b.SetEnabled(false);
                                    addData();
                                  },
                                  false},
                      DoorwayCase{"SwitchedOnOnceTheDataIsIn",
                                  [](auto&, auto& a, auto& b, auto& addData) {
                                    a.SetEnabled(false);
                                    b.SetEnabled(false);
                                    addData();
                                    a.SetEnabled(true);
                                  },
                                  false},
                      DoorwayCase{"OneOfTwoSwitchedOff",
                                  [](auto&, auto& a, auto&, auto& addData) {
                                    addData();
                                    a.SetEnabled(false);
                                  },
                                  false},
                      DoorwayCase{"BothSwitchedOffAgain",
                                  [](auto&, auto& a, auto& b, auto& addData) {
                                    addData();
                                    a.SetEnabled(false);
                                    b.SetEnabled(false);
                                  },
                                  true},
                      DoorwayCase{"DestroyedWithItsObject",
                                  [](auto& t, auto& a, auto& b, auto& addData) {
                                    addData();
                                    b.SetEnabled(false);
                                    t.world.Destroy(a.Owner());
                                    t.RunFrames(1);
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doorway, GroundShutAcrossAWalkersPathStopsHimShortAndOpeningItLetsHimOn) {
  NavBlocker& blocker = Blocker("Leaves");
  blocker.SetEnabled(false);
  AddLevel(Ground(blocker));
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 6.f)));
  RunFrames(30);
  ASSERT_LT(agent.GetTransform().Position().z, -2.f) << "still well short of the doorway";

  blocker.SetEnabled(true);
  RunUntil([&] { return !agent.HasPath(); }, 600);
  EXPECT_LT(agent.GetTransform().Position().z, -0.4f) << "he stops at the shut ground";
  EXPECT_EQ(agent.Velocity(), Vec3(0.f)) << "at rest, not pressing on";
  const std::optional<Vec3> nearest = nav.NearestPoint(Vec3(0.f, 0.f, 0.f), 2.f);
  ASSERT_TRUE(nearest);
  EXPECT_GT(std::abs(nearest->z), 0.4f) << "the doorway is no place to stand on";

  blocker.SetEnabled(false);
  RunFrames(1);
  EXPECT_TRUE(agent.HasPath());
  RunUntil([&] { return !agent.HasPath(); }, 600);
  EXPECT_GT(agent.GetTransform().Position().z, 5.f) << "once it opens he goes on by himself";
}

TEST_F(Doorway, AWalkCalledOffAtTheShutGroundStaysOffWhenItOpens) {
  NavBlocker& blocker = Blocker("Leaves");
  AddLevel(Ground(blocker));
  NavAgent& agent = AddAgent(Vec3(0.f, 0.f, -5.f));
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, 6.f)));
  RunUntil([&] { return !agent.HasPath(); }, 600);
  agent.DropPath();
  blocker.SetEnabled(false);
  RunFrames(60);
  EXPECT_LT(agent.GetTransform().Position().z, -0.4f);
}

}  // namespace
}  // namespace navtest
