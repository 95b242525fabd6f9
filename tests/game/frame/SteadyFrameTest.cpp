// A frame of play in steady state takes nothing from the heap: the lead walking, his followers re-planning and
// stopping, the guard's cone rebuilding and his turns tweening.
#include "tests/game/frame/HeapWatch.h"
#include "tests/game/frame/YardFixture.h"

namespace frametest {
namespace {

class SteadyFrame : public YardFixture {};

TEST_F(SteadyFrame, TenSecondsOfPlayWithAWalkingGroupAllocateNothing) {
  StartYard();
  WalkCircle(700);  // two laps, so that every buffer (the physics pairs among them) has reached its size
  ASSERT_EQ(FreePrisoners(), 5);
  const engine::Vec3 before = Client::Scripts::Level::Player()->GetTransform().Position();

  const long from = Allocations();
  CountAllocations(true);
  WalkCircle(600);
  CountAllocations(false);

  EXPECT_EQ(Allocations() - from, 0);
  EXPECT_EQ(FreePrisoners(), 5) << "the group is still together and nobody was caught";
  EXPECT_GT(glm::distance(Client::Scripts::Level::Player()->GetTransform().Position(), before), 1.f);
}

}  // namespace
}  // namespace frametest
