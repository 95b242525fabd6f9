// Automatic doors: the lead opens them, leaving closes them a delay later unless he came back, tags are shared,
// his body opens nothing, some never close, and a close that starts mid-opening turns the pieces back from where they are.
#include <gtest/gtest.h>

#include <functional>

#include "src/objects/AutomaticDoor.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using Client::Scripts::AutomaticDoor;

// A door far from the prisoners: a trigger volume and one leaf that slides from x = 1 to x = 3 and turns 90
// degrees over 1 s; `fields` on its AutomaticDoor (closing 0.5 s after a leave unless set).
std::string Gate(const std::string& fields = "") {
  // Child positions are relative to the gate at z = 8. LeafOpen has no components and serves as
  // the pose that the leaf moves to. The text in `fields` goes last, with its comma added here
  // just when it isn't empty, so the JSON stays valid either way.
  return R"({"name": "Gate", "position": [0, 0, 8], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2]},
      {"type": "AutomaticDoor", "_targetLayers": ["Player"], "_parts": ["@Gate/Leaf:AutomaticDoorPart"], "_delayToClose": 0.5)" +
         (fields.empty() ? "" : ", " + fields) + R"(}],
    "children": [
      {"name": "Leaf", "position": [1, 1, 0], "components": [
        {"type": "AutomaticDoorPart", "ActivePart": "@Gate/Leaf", "ActivePos": "@Gate/LeafOpen", "OpenDuration": 1}]},
      {"name": "LeafOpen", "position": [3, 1, 0], "rotation": [0, 90, 0]}]})";
}

// The helpers are public because the scripts in the case table are plain lambdas that call them
// from outside the class.
class DoorFixture : public ObjectFixture {
 public:
  void Load(const std::string& fields = "") {
    // Both prisoners stand at z = -8, 16 units from the gate, so nobody touches the trigger by
    // accident while a script runs.
    LoadLevel(Inmate("Lead", {-3.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
              Inmate("Follower", {3.f, 0.f, -8.f}, R"("IsFree": true)") + "," + Gate(fields));
    Frames(1);
  }
  AutomaticDoor& Door() { return *InLevel("Gate").GetComponent<AutomaticDoor>(); }
  // Calls the hook directly with the prisoner's collider. Nobody moves, so his position plays no
  // part, and the order and timing of entries are exactly those of the script.
  void Enter(const char* who) { Door().OnEnter(&Body(who)); }
  void Leave(const char* who) { Door().OnExit(&Body(who)); }
  void Wait(float seconds) { Seconds(seconds); }
  float LeafX() { return InLevel("Gate/Leaf").GetTransform().LocalPosition().x; }
  float LeafYaw() { return InLevel("Gate/Leaf").GetTransform().LocalEuler().y; }
};

struct DoorCase {
  const char* name;
  const char* door;  // AutomaticDoor fields
  // Taking the fixture by reference lets one generic lambda per row drive the door, and lets a row
  // make checks of its own midway.
  std::function<void(DoorFixture&)> script;
  bool open;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class AutomaticDoorRule : public DoorFixture, public ::testing::WithParamInterface<DoorCase> {};

// Entries and leaves are the trigger hooks as the physics step delivers them.
TEST_P(AutomaticDoorRule, OpensForTheLeadAndClosesTheDelayAfterTheLastLeave) {
  const DoorCase& c = GetParam();
  Load(c.door);
  c.script(*this);
  EXPECT_EQ(Door().IsOpened(), c.open);
  // A leaf takes 1 s for its move, so after 1.05 s one that started before this point is at rest.
  // The flag is checked before this wait, the pose after it.
  Wait(1.05f);
  EXPECT_NEAR(LeafX(), c.open ? 3.f : 1.f, 1e-3f) << "the leaf rests where the door stands";
  EXPECT_NEAR(LeafYaw(), c.open ? 90.f : 0.f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, AutomaticDoorRule,
    ::testing::Values(DoorCase{"FollowerFirstLeavesItShut", "", [](auto& t) { t.Enter("Follower"); }, false},
                      DoorCase{"FollowerThenLeadOpensIt", "",
                               [](auto& t) {
                                 t.Enter("Follower");
                                 t.Enter("Lead");
                               },
                               true},
                      DoorCase{"LeadComesBackWithinTheDelay", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 // Still inside the 0.5 s delay, so the close is pending when he
                                 // comes back.
                                 t.Wait(0.3f);
                                 t.Enter("Lead");
                                 // This ends 0.8 s after the leave, past the 0.5 s mark where the
                                 // pending close would have happened. The door still being open
                                 // shows that his return cancelled it.
                                 t.Wait(0.5f);
                               },
                               true},
                      DoorCase{"LeadStaysAwayItClosesAfterTheDelay", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 // The two waits bracket the delay: open at 0.45 s, shut at 0.55
                                 // s.
                                 t.Wait(0.45f);
                                 EXPECT_TRUE(t.Door().IsOpened()) << "still within the delay";
                                 t.Wait(0.1f);
                               },
                               false},
                      DoorCase{"FollowerSharingTheTagLeavesAndItClosesOnTheLead", "",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 // The lead has not left. The follower's leave alone starts the
                                 // countdown, and the door is shut 0.55 s later with the lead
                                 // still counted as inside.
                                 t.Leave("Follower");
                                 t.Wait(0.55f);
                               },
                               false},
                      DoorCase{"TheDelayRunsFromTheLastOfTheLeadsVolumesToLeave", "",
                               [](auto& t) {
                                 // The `template` keyword is needed because t has a dependent type
                                 // in a generic lambda; without it the < would be read as a
                                 // comparison.
                                 engine::Collider& pelvis = *t.InLevel("Lead/Model/Pelvis").template GetComponent<engine::Collider>();
                                 t.Enter("Lead");
                                 t.Door().OnEnter(&pelvis);
                                 t.Door().OnExit(&pelvis);
                                 t.Wait(0.3f);
                                 // The pelvis left at 0 s and his body leaves at 0.3 s. The check
                                 // at 0.6 s is past the delay of the first leave but just 0.3 s
                                 // into that of the second. At 0.85 s the second has run out too.
                                 t.Leave("Lead");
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
                                 // Marked dead before he enters again, so this entry must not
                                 // cancel the countdown. The door is shut at 0.55 s, as if he had
                                 // not come.
                                 t.Player("Lead").IsDead = true;
                                 t.Enter("Lead");
                                 t.Wait(0.25f);
                               },
                               false},
                      DoorCase{"NeverClosing", R"("_shouldClose": false)",
                               [](auto& t) {
                                 t.Enter("Lead");
                                 t.Leave("Lead");
                                 // Four times the preset delay, so a close that was merely late
                                 // would show.
                                 t.Wait(2.f);
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

using AutomaticDoorTest = DoorFixture;

TEST_F(AutomaticDoorTest, ACloseMidOpeningTurnsTheLeafBackFromWhereItIsOverTheWholeDuration) {
  // With no delay the leave closes the door at once, which is why IsOpened is checked below
  // without running a frame.
  Load(R"("_delayToClose": 0)");
  Enter("Lead");
  Wait(0.5f);
  const float midX = LeafX();
  // The bounds ask for a leaf that is well under way but not yet at x = 3. They leave room for an
  // eased motion instead of demanding exactly 2.
  ASSERT_GT(midX, 1.5f);
  ASSERT_LT(midX, 2.9f);
  Leave("Lead");
  EXPECT_FALSE(Door().IsOpened());
  // One frame is enough to tell: a close that played from the open pose would put the leaf near x
  // = 3, beyond midX.
  Frames(1);
  EXPECT_LE(LeafX(), midX) << "no jump to the open pose";
  // The leaf has about half its way to go back. If the time were scaled to the distance, it would
  // be home after about 0.5 s; here it must still be moving after 0.8 s and at rest by 1.05 s.
  Wait(0.8f);
  EXPECT_GT(LeafX(), 1.01f) << "the close takes the leaf's whole second";
  Wait(0.25f);
  EXPECT_NEAR(LeafX(), 1.f, 1e-3f);
  EXPECT_NEAR(LeafYaw(), 0.f, 1e-2f);
}

TEST_F(AutomaticDoorTest, TheLeadWalkingThroughOpensItAndItClosesBehindHim) {
  Load();
  // Here the physics step delivers the entry and the leave. The volume spans z 7 to 9, and the
  // destination at 11 takes him right through it.
  Player("Lead").SetDestination({0.f, 0.f, 11.f});
  ASSERT_TRUE(FramesUntil([&] { return Door().IsOpened(); }, 300));
  EXPECT_LT(InLevel("Lead").GetTransform().Position().z, 7.f) << "on entering the volume";
  ASSERT_TRUE(FramesUntil([&] { return !Door().IsOpened(); }, 300)) << "after he has left the volume";
  // The volume ends at z = 9. He is beyond 9.5 when the door shuts because his body must clear the
  // volume first and he walks on during the delay.
  EXPECT_GT(InLevel("Lead").GetTransform().Position().z, 9.5f);
}

}  // namespace
}  // namespace objecttest
