// Automatic doors: the lead opens them, leaving closes them a delay later unless he came back, tags are shared,
// his body opens nothing, some never close, and a close that starts mid-opening turns the pieces back from where they are.
// A shut door's blocker holds prisoners back; a follower who takes over inside the volume opens it, and the finish
// opens it for good.
#include <gtest/gtest.h>

#include <functional>

#include "engine/navigation/NavBlocker.h"
#include "src/objects/AutomaticDoor.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using Client::Scripts::AutomaticDoor;

// A door far from the prisoners: a trigger volume, a blocker across its 4 wide doorway and one leaf that slides
// from x = 1 to x = 3 and turns 90 degrees over 1 s; `fields` on its AutomaticDoor (closing 0.5 s after a leave
// unless set).
std::string Gate(const std::string& fields = "") {
  // Leaf and LeafOpen are siblings under Gate, so the open pose is given in the same local space
  // that LeafX and LeafYaw read. `fields` is spliced in behind _delayToClose: a test that passes
  // that key again writes it twice and relies on the later value winning.
  return R"({"name": "Gate", "position": [0, 0, 8], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2]},
      {"type": "NavBlocker", "center": [0, 1, 0], "size": [4, 2, 0.2]},
      {"type": "AutomaticDoor", "_targetLayers": ["Player"], "_parts": ["@Gate/Leaf:AutomaticDoorPart"],
       "_blocker": "@Gate:NavBlocker", "_delayToClose": 0.5)" +
         (fields.empty() ? "" : ", " + fields) + R"(}],
    "children": [
      {"name": "Leaf", "position": [1, 1, 0], "components": [
        {"type": "AutomaticDoorPart", "ActivePart": "@Gate/Leaf", "ActivePos": "@Gate/LeafOpen", "OpenDuration": 1}]},
      {"name": "LeafOpen", "position": [3, 1, 0], "rotation": [0, 90, 0]}]})";
}

class DoorFixture : public ObjectFixture {
 public:
  // The prisoners and the door; `walled` puts walls beside the doorway, so that the way north leads through it.
  void Load(const std::string& fields = "", bool walled = false) {
    // The walls end at x = -2 and x = 2, where the blocker around x = 0 begins, so a shut door
    // leaves no gap beside it. The prisoners start 16 units short of it, well outside the trigger
    // volume at z 7..9.
    LoadLevel(Inmate("Lead", {-3.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
              Inmate("Follower", {3.f, 0.f, -8.f}, R"("IsFree": true)") + "," + Gate(fields) +
              (walled ? "," + chartest::Wall("WestOfGate", -6.f, 7.9f, -2.f, 8.1f) + "," +
                            chartest::Wall("EastOfGate", 2.f, 7.9f, 6.f, 8.1f)
                      : ""));
    Frames(1);
  }
  AutomaticDoor& Door() { return *InLevel("Gate").GetComponent<AutomaticDoor>(); }
  engine::NavBlocker& Blocker() { return *InLevel("Gate").GetComponent<engine::NavBlocker>(); }
  // The follower takes over the lead, as the succession makes him.
  void TakeOver(const char* who) {
    // The player is marked before the shared Lead value changes, so that code reacting to the new
    // value already finds him to be the lead.
    Player(who).SetLead();
    chartest::BaseFollower::Lead.Value(engine::Ref<BasePlayer>(&Player(who)));
  }
  void Finish() { GameManager::OnFinish.Pub(&Player("Lead"), Vec3(0.f, 0.f, 20.f)); }
  // Calls the hook directly while the figure stays where it stands, so the scripted cases set the
  // moment of an entry to the line, without walking anyone to the door.
  void Enter(const char* who) { Door().OnEnter(&Body(who)); }
  void Leave(const char* who) { Door().OnExit(&Body(who)); }
  void Wait(float seconds) { Seconds(seconds); }
  float LeafX() { return InLevel("Gate/Leaf").GetTransform().LocalPosition().x; }
  float LeafYaw() { return InLevel("Gate/Leaf").GetTransform().LocalEuler().y; }
};

struct DoorCase {
  const char* name;
  const char* door;  // AutomaticDoor fields
  std::function<void(DoorFixture&)> script;
  // Expected the moment the script returns; the leaf must then come to rest in the matching pose.
  bool open;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

// DoorFixture already brings the googletest Test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class AutomaticDoorRule : public DoorFixture, public ::testing::WithParamInterface<DoorCase> {};

// Entries and leaves are the trigger hooks as the physics step delivers them.
TEST_P(AutomaticDoorRule, OpensForTheLeadAndClosesTheDelayAfterTheLastLeave) {
  const DoorCase& c = GetParam();
  Load(c.door);
  c.script(*this);
  // The state and the blocker switch with the decision to open or close, not when the leaf
  // arrives: several scripts end on the very call that opens the door, and no frame runs before
  // these checks.
  EXPECT_EQ(Door().IsOpened(), c.open);
  EXPECT_EQ(Blocker().IsEnabled(), !c.open) << "the doorway is shut exactly while the door is";
  // A leaf needs 1 s for its way. The closing scripts return about 0.05 s after the close is due,
  // so 1.05 s more is enough to bring it home.
  Wait(1.05f);
  EXPECT_NEAR(LeafX(), c.open ? 3.f : 1.f, 1e-3f) << "the leaf rests where the door stands";
  EXPECT_NEAR(LeafYaw(), c.open ? 90.f : 0.f, 1e-2f);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Visits, AutomaticDoorRule,
    ::testing::Values(DoorCase{"FollowerFirstLeavesItShut", "", [](auto& t) { t.Enter("Follower"); }, false},
                      DoorCase{"FollowerThenLeadOpensIt", "",
                               [](auto& t) {
                                 t.Enter("Follower");
                                 // The follower's earlier entry must not use up the opening: the
                                 // door has to judge the lead's entry by itself.
                                 t.Enter("Lead");
                               },
                               true},
                      DoorCase{"LeadComesBackWithinTheDelay", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 t.Wait(0.3f);
                                 t.Enter("Lead");
                                 // The close from the first leave was due at 0.5 s. This wait ends
                                 // at 0.8 s, so a door still open shows that the return at 0.3 s
                                 // cancelled it.
                                 t.Wait(0.5f);
                               },
                               true},
                      DoorCase{"LeadStaysAwayItClosesAfterTheDelay", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 // The two waits straddle the 0.5 s delay: open at 0.45 s, shut at
                                 // 0.55 s.
                                 t.Wait(0.45f);
                                 EXPECT_TRUE(t.Door().IsOpened()) << "still within the delay";
                                 t.Wait(0.1f);
                               },
                               false},
                      DoorCase{"FollowerSharingTheTagLeavesAndItClosesOnTheLead", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 // The lead has reported no leave here; the exit of another body
                                 // with the same tag is enough to start the delay.
                                 t.Leave("Follower");
                                 t.Wait(0.55f);
                               },
                               false},
                      DoorCase{"TheDelayRunsFromTheLastOfTheLeadsVolumesToLeave", "",
                               [](auto& t) {
                                 // A second collider of the same lead, beside the one Enter and
                                 // Leave use. The template keyword is needed because t is a
                                 // generic lambda parameter.
                                 engine::Collider& pelvis = *t.InLevel("Lead/Model/Pelvis").template GetComponent<engine::Collider>();
                                 t.Enter("Lead");
                                 t.Door().OnEnter(&pelvis);
                                 t.Door().OnExit(&pelvis);
                                 t.Wait(0.3f);
                                 t.Leave("Lead");
                                 // Now 0.6 s have passed since the pelvis left but 0.3 s since the
                                 // last volume did, so the close is due at 0.8 s; the final wait
                                 // ends at 0.85 s.
                                 t.Wait(0.3f);
                                 EXPECT_TRUE(t.Door().IsOpened()) << "within the delay of his last volume";
                                 t.Wait(0.25f);
                               },
                               false},
                      DoorCase{"TheLeadsBodyFallingInHoldsNothingOpen", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 t.Wait(0.3f);
                                 t.Player("Lead").IsDead = true;
                                 // The same return at 0.3 s that keeps the door open for a living
                                 // lead. Being dead he cancels nothing, and the close falls due at
                                 // 0.5 s, before the check at 0.55 s.
                                 t.Enter("Lead");
                                 t.Wait(0.25f);
                               },
                               false},
                      DoorCase{"NeverClosing", R"("_shouldClose": false)",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 t.Wait(2.f);
                               },
                               true},
                      DoorCase{"AFollowerTakingOverInsideOpensIt", "",
                               [](auto& t) {
                                 t.Enter("Follower");
                                 // No new entry follows, so the door must remember who is inside
                                 // and look again when the lead changes.
                                 t.TakeOver("Follower");
                               },
                               true},
                      DoorCase{"AFollowerWhoLeftBeforeTakingOverOpensNothing", "",
                               [](auto& t) {
                                 t.Enter("Follower");
                                 // The leave has to strike him off those inside, or the takeover
                                 // would open the door for someone who is gone.
                                 t.Leave("Follower");
                                 t.TakeOver("Follower");
                               },
                               false},
                      DoorCase{"TheFinishOpensItForGood", "",
                               [](auto& t) {
                                 t.Finish();
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 // Twice the closing delay, so a close started by the leave would
                                 // have shown by now.
                                 t.Wait(1.f);
                               },
                               true},
                      DoorCase{"TheFinishLeavesADoorThatNeverClosesShut", R"("_shouldClose": false)",
                               [](auto& t) { t.Finish(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

using AutomaticDoorTest = DoorFixture;

TEST_F(AutomaticDoorTest, ACloseMidOpeningTurnsTheLeafBackFromWhereItIsOverTheWholeDuration) {
  // Without a delay the close begins inside the Leave call, which the check right after it relies
  // on.
  Load(R"("_delayToClose": 0)");
  Enter("Lead");
  // Half of the leaf's 1 s. The bounds below are wide around the middle, x = 2, so they don't
  // demand a linear movement.
  Wait(0.5f);
  const float midX = LeafX();
  ASSERT_GT(midX, 1.5f);
  ASSERT_LT(midX, 2.9f);
  Leave("Lead");
  EXPECT_FALSE(Door().IsOpened());
  Frames(1);
  EXPECT_LE(LeafX(), midX) << "no jump to the open pose";
  // Tells a full-length close from a shortened one: if the time shrank with the distance left,
  // about 0.5 s would do and the leaf would already rest at x = 1.
  Wait(0.8f);
  EXPECT_GT(LeafX(), 1.01f) << "the close takes the leaf's whole second";
  Wait(0.25f);
  EXPECT_NEAR(LeafX(), 1.f, 1e-3f);
  EXPECT_NEAR(LeafYaw(), 0.f, 1e-2f);
}

TEST_F(AutomaticDoorTest, AShutDoorHoldsAFollowerBackUntilTheLeadOpensIt) {
  Load("", true);
  const Vec3 beyond{3.f, 0.f, 12.f};
  Player("Follower").SetDestination(beyond);
  // Losing the path is the sign that he has stopped. The blocker's near face lies at z = 7.9, so
  // he must end in front of it.
  ASSERT_TRUE(FramesUntil([&] { return !Agent("Follower").HasPath(); }, 600));
  EXPECT_LT(InLevel("Follower").GetTransform().Position().z, 7.5f) << "he stops short of the shut leaf";
  // The follower gets no new destination: once the blocker is off he must take up the way to the
  // old one by himself.
  Enter("Lead");
  // Gives him a frame to find a path again; otherwise the wait below could end at once on the
  // pathless state that ended the last one.
  Frames(1);
  ASSERT_TRUE(FramesUntil([&] { return !Agent("Follower").HasPath(); }, 600));
  EXPECT_GT(InLevel("Follower").GetTransform().Position().z, 10.5f) << "on through the open door";
}

TEST_F(AutomaticDoorTest, TheLeadWalkingThroughOpensItAndItClosesBehindHim) {
  Load("", true);
  // No hook is called by hand here: the physics step has to report the entry and the leave. The
  // volume begins at z = 7, ahead of the blocker, so he can reach it while the door is shut.
  Player("Lead").SetDestination({0.f, 0.f, 11.f});
  ASSERT_TRUE(FramesUntil([&] { return Door().IsOpened(); }, 300));
  EXPECT_LT(InLevel("Lead").GetTransform().Position().z, 7.f) << "on entering the volume";
  ASSERT_TRUE(FramesUntil([&] { return !Door().IsOpened(); }, 300)) << "after he has left the volume";
  // The volume ends at z = 9 and the delay runs on while he walks, so he is well past it when the
  // door shuts.
  EXPECT_GT(InLevel("Lead").GetTransform().Position().z, 9.5f);
}

}  // namespace
}  // namespace objecttest
