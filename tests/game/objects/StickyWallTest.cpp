// Sticky walls: off until their trap fires, then each catches the lead once; a middle wall only hangs him, the
// last one finishes him and pins his pelvis, and lets go when the trap does only if it is meant to.
#include <gtest/gtest.h>

#include "engine/physics/FixedJoint.h"
#include "src/objects/StickyWall.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using Client::Scripts::StickyWall;

struct WallCase {
  const char* name;
  const char* trap;  // more SpikeTrap fields
  const char* wall;  // more StickyWall fields
  bool hung;         // the lead is a child of the wall
  const char* death;
  bool joined;       // a joint on the wall holds his pelvis
  bool pinned;       // the joint is still there after the trap let go
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class StickyWallCatch : public ObjectFixture, public ::testing::WithParamInterface<WallCase> {};

// The lead stands in the wall's volume; the trap, far away, holds him (kill type None) when fired directly.
TEST_P(StickyWallCatch, TheTrapSwitchesTheWallOnAndTheWallCatchesTheLeadOnce) {
  const WallCase& c = GetParam();
  const std::string wall = R"({"name": "Wall", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2], "enabled": false},
      {"type": "StickyWall", "_targetLayers": ["Player"], "_trap": "@Spikes:SpikeTrap")" +
                           std::string(c.wall) + "}]}";
  LoadLevel(Inmate("Lead", {0.f, 0.f, 0.f}, R"("IsLead": true)") + "," + wall + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 8.f},
                          std::string(R"("_killType": "None", "StickyWalls": ["@Wall:StickyWall"])") + c.trap));
  Frames(3);
  StickyWall& sticky = *InLevel("Wall").GetComponent<StickyWall>();
  EXPECT_FALSE(sticky.CanStick());
  EXPECT_EQ(InLevel("Lead").Parent(), level_) << "nothing before the trap fires";
  journal.clear();

  BasePlayer& lead = Player("Lead");
  Spikes("Spikes").Activate(&lead);
  EXPECT_TRUE(sticky.CanStick());
  Frames(2);
  EXPECT_FALSE(sticky.CanStick()) << "used";
  EXPECT_EQ(InLevel(c.hung ? "Wall/Lead" : "Lead").GetComponent<BasePlayer>(), &lead);
  const gametest::Journal died{"sound Death", c.death};
  EXPECT_EQ(journal, *c.death ? died : gametest::Journal{});
  const auto* joint = InLevel("Wall").GetComponent<engine::FixedJoint>();
  ASSERT_EQ(joint != nullptr, c.joined);
  if (joint) {
    EXPECT_FLOAT_EQ(joint->BreakForce(), 1000.f);
    EXPECT_FALSE(joint->EnablePreprocessing());
    EXPECT_EQ(joint->ConnectedBody(), lead.RigidbodyPelvic.Get());
  }
  Seconds(1.f);
  EXPECT_EQ(InLevel("Wall").GetComponent<engine::FixedJoint>() != nullptr, c.pinned);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, StickyWallCatch,
    ::testing::Values(WallCase{"MiddleWallHangsHim", "", "", true, "", false, false},
                      WallCase{"LastWallFinishesAndPinsHim", "", R"(, "_isLastWall": true)", true,
                               "dead Lead on Spikes", true, true},
                      WallCase{"LastWallLetsGoWithTheTrap", "", R"(, "_isLastWall": true, "_shouldUnFix": true)", true,
                               "dead Lead on Spikes", true, false},
                      WallCase{"LastWallThatDoesNotStickPinsWhereHeStands", "",
                               R"(, "_isLastWall": true, "_shouldStick": false)", false, "dead Lead on Spikes", true, true},
                      WallCase{"LastWallOfALimpTrapPinsAndLeavesTheKillToTheTrap", R"(, "RagDollOnStart": true)",
                               R"(, "_isLastWall": true)", true, "", true, true},
                      WallCase{"LastWallOfARaycastTrapDoesNotPin", R"(, "IsRaycastTrap": true)",
                               R"(, "_isLastWall": true)", true, "dead Lead on Spikes", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace objecttest
