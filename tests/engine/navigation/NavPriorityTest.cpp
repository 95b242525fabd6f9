/*
 * Lets two agents meet in a narrow corridor and measures how far each leaves the middle line. A
 * lower priority number means a more important agent, which keeps its line while the other steps
 * aside; equals share the effort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::NavAgent;

// In a corridor 3 units wide (2.2 walkable) and 16 long, A walks up the middle; B comes the other way or stands.
TEST(NavPriority, TheLessImportantAgentGivesWayInACorridor) {
  struct Case {
    const char* name;
    int priorityA;
    int priorityB;
    bool bWalks;
    float swerveA[2];  // least and most of A's largest distance from the middle
    float swerveB[2];
  };
  // Two agents of radius 0.4 need about 0.8 between their centres. One that gives way alone covers
  // most of that, within the 1.1 units the corridor allows on each side; equals cover about half
  // each.
  const Case cases[] = {
      {"important A meets B", 1, 99, true, {0.f, 0.05f}, {0.6f, 1.2f}},
      {"A meets important B", 99, 1, true, {0.6f, 1.2f}, {0.f, 0.05f}},
      {"important A passes B standing in the way", 1, 99, false, {0.f, 0.05f}, {0.6f, 1.2f}},
      {"equals share the corridor", 50, 50, true, {0.2f, 0.6f}, {0.2f, 0.6f}},
  };
  // A new scene for each case keeps the agents of earlier cases out of the corridor.
  for (const Case& c : cases) {
    NavScene s;
    s.AddLevel({{Floor(-1.5f, -8, 1.5f, 8), Wall(-1.7f, -8, -1.5f, 8), Wall(1.5f, -8, 1.7f, 8)}, {}});
    const Vec3 goalA(0.f, 0.f, 6.f), goalB(0.f, 0.f, -6.f);
    NavAgent& a = s.AddAgent(Vec3(0.f, 0.f, -6.f), c.priorityA);
    NavAgent& b = s.AddAgent(c.bWalks ? Vec3(0.f, 0.f, 6.f) : Vec3(0.f, 0.f, 0.f), c.priorityB);
    ASSERT_TRUE(a.SetDestination(goalA)) << c.name;
    if (c.bWalks) {
      ASSERT_TRUE(b.SetDestination(goalB)) << c.name;
    }

    float swerveA = 0.f, swerveB = 0.f, closest = 100.f;
    // Positions are sampled after every frame, since the swerve is over by the time they arrive. A
    // standing B has no path, so then A's arrival ends the loop.
    for (int frame = 0; frame < 600 && (a.HasPath() || b.HasPath()); ++frame) {
      s.RunFrames(1);
      const Vec3 pa = a.GetTransform().Position(), pb = b.GetTransform().Position();
      swerveA = std::max(swerveA, std::abs(pa.x));
      swerveB = std::max(swerveB, std::abs(pb.x));
      closest = std::min(closest, Flat(pa, pb));
    }
    EXPECT_LT(Flat(a.GetTransform().Position(), goalA), 0.05f) << c.name;
    if (c.bWalks) {
      EXPECT_LT(Flat(b.GetTransform().Position(), goalB), 0.05f) << c.name;
    }
    EXPECT_GE(swerveA, c.swerveA[0]) << c.name;
    EXPECT_LE(swerveA, c.swerveA[1]) << c.name;
    EXPECT_GE(swerveB, c.swerveB[0]) << c.name;
    EXPECT_LE(swerveB, c.swerveB[1]) << c.name;
    EXPECT_GT(closest, 0.6f) << c.name << ": they ran into each other";
  }
}

}  // namespace
}  // namespace navtest
