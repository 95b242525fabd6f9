// Spike traps: who sets them off, once or always, the timeline of each kill type, the recolouring, the moving
// parts, game over with a firing pending, raycast traps found under the lead or blocked by a body, and traps under
// a follower who takes over the lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/tween/Tweens.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using SpikeTrapTest = ObjectFixture;

// One way of setting foot on the trap and the number of firings it must lead to.
struct EntryCase {
  const char* name;
  // Appended directly behind the "_killType" field, so it is either empty or begins with a comma.
  const char* trap;  // SpikeTrap fields
  // Gets the loaded fixture and the trap, so a case can change flags first and then deliver as
  // many enters and leaves as it needs.
  std::function<void(ObjectFixture&, SpikeTrap&)> enter;
  int firings;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class SpikeTrapEntry : public ObjectFixture, public ::testing::WithParamInterface<EntryCase> {};

// Every case holds the lead, a free follower and a caged prisoner, far from the trap; entries are the trigger
// hook as the physics step delivers it. The trap only holds (kill type None).
TEST_P(SpikeTrapEntry, OnlyTheLivingUncaughtLeadOnATargetLayerFiresIt) {
  const EntryCase& c = GetParam();
  // The stranger is a lead too, but on the Default layer, which is not among the trap's target
  // layers. His case therefore turns on the layer alone.
  LoadLevel(Inmate("Lead", {-4.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            Inmate("Follower", {0.f, 0.f, -8.f}, R"("IsFree": true)") + "," + Inmate("Caged", {4.f, 0.f, -8.f}) + "," +
            Inmate("Stranger", {4.f, 0.f, -4.f}, R"("IsLead": true)", "", "Default") + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 6.f}, std::string(R"("_killType": "None")") + c.trap));
  // One frame lets the level start; clearing afterwards leaves only what the entries cause.
  Frames(1);
  journal.clear();
  c.enter(*this, Spikes("Spikes"));
  // Counts this trap's firings only, so other journal entries do not matter here; the whole
  // journal is printed on failure.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "fired Spikes"), c.firings) << ::testing::PrintToString(journal);
}

// Calls the hook directly with the prisoner's own volume. Nobody moves, so a case depends neither
// on walking nor on the order of physics contacts.
void Enter(ObjectFixture& t, SpikeTrap& trap, const char* who) { trap.OnTriggerBegin(t.Body(who)); }
void Leave(ObjectFixture& t, SpikeTrap& trap, const char* who) { trap.OnTriggerEnd(t.Body(who)); }

INSTANTIATE_TEST_SUITE_P(
    Entries, SpikeTrapEntry,
    ::testing::Values(
        EntryCase{"Lead", "", [](auto& t, auto& trap) { Enter(t, trap, "Lead"); }, 1},
        EntryCase{"Follower", "", [](auto& t, auto& trap) { Enter(t, trap, "Follower"); }, 0},
        EntryCase{"Caged", "", [](auto& t, auto& trap) { Enter(t, trap, "Caged"); }, 0},
        EntryCase{"DeadLead", "",
                  [](auto& t, auto& trap) {
                    // Only the flag is set, with no death played out, so nothing but the trap's
                    // own test of it can keep the trap from firing.
                    t.Player("Lead").IsDead = true;
                    Enter(t, trap, "Lead");
                  },
                  0},
        EntryCase{"CaughtLead", "",
                  [](auto& t, auto& trap) {
                    t.Player("Lead").IsCatched = true;
                    Enter(t, trap, "Lead");
                  },
                  0},
        EntryCase{"LeadOffTheTargetLayers", "", [](auto& t, auto& trap) { Enter(t, trap, "Stranger"); }, 0},
        EntryCase{"RaycastTrap", R"(, "IsRaycastTrap": true)", [](auto& t, auto& trap) { Enter(t, trap, "Lead"); }, 0},
        EntryCase{"GameOver", "",
                  [](auto& t, auto& trap) {
                    GameManager::IsGameOver = true;
                    Enter(t, trap, "Lead");
                  },
                  0},
        EntryCase{"SecondEntry", "",
                  [](auto& t, auto& trap) {
                    Enter(t, trap, "Lead");
                    // The leave makes the next call a real second entry. A trap without
                    // _isAlwaysActive still fires only once; the following case makes the same
                    // three calls with it and expects two.
                    Leave(t, trap, "Lead");
                    Enter(t, trap, "Lead");
                  },
                  1},
        EntryCase{"AlwaysActiveSecondEntry", R"(, "_isAlwaysActive": true)",
                  [](auto& t, auto& trap) {
                    Enter(t, trap, "Lead");
                    Leave(t, trap, "Lead");
                    Enter(t, trap, "Lead");
                  },
                  2},
        EntryCase{"AlwaysActiveBodyOfTwoColliders", R"(, "_isAlwaysActive": true)",
                  [](auto& t, auto& trap) {
                    Enter(t, trap, "Lead");
                    // A second collider of the same prisoner comes in with no leave between, so it
                    // belongs to the same visit and must not fire even an always-active trap
                    // again. The word `template` is needed because `t` has a dependent type in a
                    // generic lambda.
                    trap.OnTriggerBegin(*t.InLevel("Lead/Model/Pelvis").template GetComponent<engine::Collider>());
                  },
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpikeTrapTest, AFollowerWalkingOverItSetsNothingOffAndTheLeadBehindHimDoes) {
  // The follower starts nearer to the trap, at z = -5, and walks right across it while the lead
  // stands at z = -8.
  LoadLevel(Inmate("Lead", {0.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            Inmate("Follower", {0.f, 0.f, -5.f}, R"("IsFree": true)") + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 0.f}, R"("_killType": "None")"));
  Frames(1);
  journal.clear();
  Player("Follower").SetDestination({0.f, 0.f, 6.f});
  // The trap's volume reaches from z = -1 to z = 1, so beyond 3 he has crossed it completely. The
  // limit of 240 frames is 4 seconds.
  ASSERT_TRUE(FramesUntil([&] { return InLevel("Follower").GetTransform().Position().z > 3.f; }, 240));
  EXPECT_EQ(journal, gametest::Journal{});
  EXPECT_FALSE(Player("Follower").IsOnTrap);

  Player("Lead").SetDestination({0.f, 0.f, 4.f});
  ASSERT_TRUE(FramesUntil([&] { return Player("Lead").IsOnTrap; }, 240));
  EXPECT_EQ(journal, gametest::Journal{"fired Spikes"});
  // The volume begins at z = -1. Stopping short of -0.5 shows he is taken as he comes in and not
  // at the centre.
  EXPECT_LT(InLevel("Lead").GetTransform().Position().z, -0.5f) << "at the edge of the volume";
  // Part without a type gives the collider: a trap that fires once switches off its own volume.
  EXPECT_FALSE(Part("Spikes").IsEnabled()) << "it fires once";
}

TEST_F(SpikeTrapTest, WithoutDelaysThePartsMoveTheBlowFallsAndTheLookChangesBeforeTheFiringIsAnnounced) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 6.f}, R"("_killIn": 0)"));
  Frames(1);
  auto& tweens = world.Get<engine::Tweens>();
  // Other tweens may be running in the level already, so only the increase is compared.
  const std::size_t before = tweens.Running();
  std::size_t running = 0;
  bool dead = false;
  std::string look;
  // The state is copied inside the callback, because a check after the call could not tell whether
  // the blow came before or after the announcement.
  BaseTrap::OnTrapActivated.Sub(&MakeListener("Order"), [&](BaseTrap*) {
    running = tweens.Running();
    dead = Player("Lead").IsDead;
    look = Part<engine::MeshRenderer>("Spikes/Blade").Materials()[0].path;
  });
  // No frame runs between this call and the checks: with neither an activation delay nor a kill
  // delay, everything up to the announcement happens inside it.
  Spikes("Spikes").OnTriggerBegin(Body("Lead"));
  // Exactly one more: the blade starts at once, while the arm belongs to the second parts, which
  // wait for _afterIn.
  EXPECT_EQ(running, before + 1) << "the blade's move";
  EXPECT_TRUE(dead);
  EXPECT_EQ(look, "materials/hot.json");
}

TEST_F(SpikeTrapTest, ADelayedTrapHoldsTheLeadAtOnceAndFiresLater) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 6.f}, R"("_delayToActivate": 0.5)"));
  Frames(1);
  journal.clear();
  int struck = 0;
  BaseTrap::OnTrapStruck.Sub(&MakeListener("Struck"), [&](BaseTrap*) { ++struck; });
  Spikes("Spikes").OnTriggerBegin(Body("Lead"));
  // The hold and the announcement come with the entry; the delay puts off only the parts, the blow
  // and the look.
  EXPECT_TRUE(Player("Lead").IsOnTrap);
  EXPECT_EQ(journal, gametest::Journal{"fired Spikes"});
  // 33 frames are 0.55 s, between the firing at 0.5 and the blow at 0.6. The 6 frames further down
  // bring it to 0.65 s, just past the blow.
  Seconds(0.55f);
  EXPECT_FALSE(Player("Lead").IsDead) << "fired at 0.5, the blow at 0.6";
  EXPECT_EQ(struck, 0) << "the blow's feedback waits for the blow";
  EXPECT_EQ(Part<engine::MeshRenderer>("Spikes/Blade").Materials()[0].path, "materials/plain.json");
  Seconds(0.1f);
  EXPECT_TRUE(Player("Lead").IsDead);
  EXPECT_EQ(struck, 1);
}

// What must be seen at each checkpoint after the firing. The death's text is compared whole, so it
// also tells whether the trap is named in it.
struct TimelineCase {
  const char* name;
  const char* trap;      // SpikeTrap fields
  bool deadAtBlow;       // T + 0.15
  // Separate from deadAtBlow because a Stick trap switches the agent off with the blow although
  // its victim lives on until the kill.
  bool agentAfterBlow;   // T + 0.15
  bool deadAtKill;       // T + 0.65
  const char* death;     // the one death announced, or ""
  bool flung;            // the pelvis flies upwards after the blow
};
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class SpikeTrapTimeline : public ObjectFixture, public ::testing::WithParamInterface<TimelineCase> {};

// Fired at T by a direct call, the default delays: parts at T, blow and look at T + 0.1, a Stick trap's kill at
// T + 0.6, the second parts at T + 1.
TEST_P(SpikeTrapTimeline, EachKillTypeDealsItsBlowOnTimeAndThePartsAndLookFollowTheClock) {
  const TimelineCase& c = GetParam();
  LoadLevel(Inmate("Lead", {0.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 6.f}, c.trap));
  Frames(1);
  journal.clear();
  BasePlayer& lead = Player("Lead");
  // Reads all slots afresh at each call. Comparing the whole list with `hot` fails if even one of
  // the three slots keeps its plain material.
  const auto looks = [&] {
    std::vector<std::string> paths;
    for (auto& m : Part<engine::MeshRenderer>("Spikes/Blade").Materials()) paths.push_back(m.path);
    return paths;
  };
  const std::vector<std::string> hot(3, "materials/hot.json");
  const auto blows = [&] { return std::count(journal.begin(), journal.end(), "sound TrapBlow"); };
  // A direct activation starts the same timeline without an entry through the volume, so T is
  // exactly this call.
  Spikes("Spikes").Activate(&lead);
  EXPECT_TRUE(lead.IsOnTrap);
  Seconds(0.05f);
  EXPECT_FALSE(lead.IsDead);
  EXPECT_NE(looks(), hot);
  EXPECT_EQ(blows(), 0);
  EXPECT_GT(InLevel("Spikes/Blade").GetTransform().LocalPosition().y, 0.f) << "the blade moves from T";

  // 3 and 6 frames make 0.15 s, past the blow at 0.1 s and long before a Stick trap's kill at 0.6
  // s.
  Seconds(0.1f);
  EXPECT_EQ(lead.IsDead, c.deadAtBlow);
  EXPECT_EQ(Agent("Lead").IsEnabled(), c.agentAfterBlow);
  EXPECT_EQ(looks(), hot) << "every slot";
  EXPECT_EQ(blows(), 1) << "the blow sounds with the look";
  Frames(2);
  // Compared as a truth value, so the kill types that do not fling are checked as well: their
  // victim's pelvis must not be rising faster than 1.
  EXPECT_EQ(Pelvis("Lead").Velocity().y > 1.f, c.flung);

  // Now 41 frames, about 0.68 s after T: past the Stick kill and the blade's move, yet before the
  // arm starts at 1 s.
  Seconds(0.5f);
  EXPECT_EQ(lead.IsDead, c.deadAtKill);
  EXPECT_FLOAT_EQ(InLevel("Spikes/Blade").GetTransform().LocalPosition().y, 1.f) << "after its 0.2 s";
  EXPECT_EQ(InLevel("Spikes/Arm").GetTransform().LocalPosition(), Vec3(0.f)) << "the second parts wait";

  // 74 frames, about 1.23 s. The arm starts at 1 s and needs 0.1 s, so it has arrived.
  Seconds(0.55f);
  EXPECT_EQ(InLevel("Spikes/Arm").GetTransform().LocalPosition(), Vec3(0.f, 0.f, 2.f));
  EXPECT_NEAR(InLevel("Spikes/Arm").GetTransform().Euler().y, 90.f, 0.01f);
  const auto deaths = std::count_if(journal.begin(), journal.end(), [](auto& e) { return e.starts_with("dead"); });
  // An empty text has the terminating zero as its first character, so *c.death is false and no
  // death at all is allowed. Otherwise there must be exactly one, even where a victim goes limp at
  // the blow and the later kill still comes due.
  EXPECT_EQ(deaths, *c.death ? 1 : 0);
  EXPECT_EQ(blows(), 1);
  if (*c.death) {
    EXPECT_NE(std::find(journal.begin(), journal.end(), c.death), journal.end());
  }
}

// The two Stick cases differ only in RagDollOnStart, which moves the death forward from the kill
// to the blow. None leaves him alive with his agent on, though blade, look and sound still follow
// the clock.
INSTANTIATE_TEST_SUITE_P(
    KillTypes, SpikeTrapTimeline,
    ::testing::Values(
        TimelineCase{"Kill", R"("_killType": "Kill")", true, false, true, "dead Lead", true},
        TimelineCase{"Stick", R"("_killType": "Stick")", false, false, true, "dead Lead on Spikes", false},
        TimelineCase{"StickLimpAtOnce", R"("_killType": "Stick", "RagDollOnStart": true)", true, false, true,
                     "dead Lead on Spikes", false},
        TimelineCase{"None", R"("_killType": "None")", false, true, false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpikeTrapTest, GameOverWhileAFiringIsPendingStopsTheTimelineAtItsFirstStep) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            SpikeTrapJson("Spikes", {0.f, 0.f, 6.f}, R"("_delayToActivate": 0.3)"));
  Frames(1);
  Spikes("Spikes").OnTriggerBegin(Body("Lead"));
  // Set after the entry, so the hold is already in place and the firing due at 0.3 s is still to
  // come.
  GameManager::IsGameOver = true;
  // Without the game over, the last step would be done by 0.3 + 1 + 0.1 = 1.4 s, so after 1.5 s a
  // late step cannot slip past the checks.
  Seconds(1.5f);
  EXPECT_TRUE(Player("Lead").IsOnTrap);
  EXPECT_FALSE(Player("Lead").IsDead);
  // The blade is the first thing to move at a firing; finding it at rest shows that the timeline
  // did not even begin.
  EXPECT_EQ(InLevel("Spikes/Blade").GetTransform().LocalPosition(), Vec3(0.f));
  EXPECT_EQ(Part<engine::MeshRenderer>("Spikes/Blade").Materials()[0].path, "materials/plain.json");
}

// A small raycast trap under a walk from z = -4 to z = 4; it holds (kill type None).
std::string Pit() {
  return SpikeTrapJson("Pit", {0.f, 0.f, 0.f}, R"("_killType": "None", "IsRaycastTrap": true)");
}

TEST_F(SpikeTrapTest, TheLeadWalkingOverARaycastTrapIsFoundByHisDownwardTestAndCannotFinish) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, -4.f}, R"("IsLead": true)") + "," + Pit());
  Frames(1);
  journal.clear();
  // Checked beforehand, so that the later refusal can be put down to the trap.
  EXPECT_TRUE(Player("Lead").CanFinish());
  Player("Lead").SetDestination({0.f, 0.f, 4.f});
  ASSERT_TRUE(FramesUntil([&] { return Player("Lead").IsOnTrap; }, 240));
  EXPECT_NEAR(InLevel("Lead").GetTransform().Position().z, -1.f, 0.2f) << "his pelvis over the trap's edge";
  EXPECT_FALSE(Player("Lead").CanFinish());
  // Unlike an entry through the volume, which writes "fired" to the journal, being found by the
  // ray only holds him.
  EXPECT_EQ(journal, gametest::Journal{}) << "a direct activation is not announced";
  // The volume stays on as well, whereas a one-time trap fired through its volume switches it off.
  EXPECT_TRUE(Part("Pit").IsEnabled());
}

struct BodyCase {
  const char* name;
  // Either null, which leaves the second prisoner out of the level, or the extra fields he is
  // written with.
  const char* body;  // a prisoner standing on the trap, or none
  bool held;
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class RaycastTrapUnderABody : public ObjectFixture, public ::testing::WithParamInterface<BodyCase> {};

// The lead is put on a trap just smaller than a prisoner's volume, so the downward ray meets both.
TEST_P(RaycastTrapUnderABody, OnlyADeadBodyBlocksTheDownwardTest) {
  const BodyCase& c = GetParam();
  // The lead starts at z = -4, clear of the trap, so the first frame cannot hold him before he is
  // placed. This trap is written out by hand, because SpikeTrapJson has a fixed 2 x 1 x 2 volume
  // and this one must be smaller than a prisoner's.
  LoadLevel(Inmate("Lead", {0.f, 0.f, -4.f}, R"("IsLead": true)") +
            (c.body ? "," + Inmate("Body", {0.f, 0.f, 0.f}, c.body) : "") + "," +
            R"({"name": "Pit", "layer": "Trap", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.8, 1, 0.8]},
                {"type": "SpikeTrap", "_collider": "@Pit:BoxCollider", "IsRaycastTrap": true, "_killType": "None"}]})");
  Frames(1);
  // With the agent off, navigation does not move him away from the place he is put by hand.
  Agent("Lead").SetEnabled(false);
  // Off centre, but within the 0.4 the volume reaches to each side, so his ray still meets the
  // trap as well as the body standing there.
  InLevel("Lead").GetTransform().SetPosition({0.2f, 0.f, 0.1f});
  Frames(2);
  EXPECT_EQ(Player("Lead").IsOnTrap, c.held);
  // The hold and the right to finish must be opposites: a lead kept off the trap by a dead body
  // may still finish.
  EXPECT_EQ(Player("Lead").CanFinish(), !c.held);
}

struct TakeOverCase {
  const char* name;
  std::string trap;  // a trap at the origin
};
void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

class TakingOverOnATrap : public ObjectFixture, public ::testing::WithParamInterface<TakeOverCase> {};

// A follower walked onto a trap, which let him be; when he takes over the lead there, it waits for him to step
// onto it again, as a lead walking up to it would.
TEST_P(TakingOverOnATrap, TheTrapWaitsUntilTheNewLeadStepsOntoItAgain) {
  // The heir starts on the trap as a follower, so his contact with it has begun before he leads.
  LoadLevel(Inmate("Lead", {-4.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
            Inmate("Heir", {0.f, 0.f, 0.f}, R"("IsFree": true)") + "," + GetParam().trap);
  Frames(2);
  Player("Heir").SetLead();
  // Several frames, so that both a trigger contact and a downward test would have had time to take
  // him.
  Frames(5);
  EXPECT_FALSE(Player("Heir").IsOnTrap) << "taking over on it does not set it off";
  Player("Heir").SetDestination({0.f, 0.f, -4.f});
  // At z = -3.5 he is well clear of the edge at z = -1, so walking back makes a new entry. The
  // check after it shows that leaving does not set the trap off either.
  ASSERT_TRUE(FramesUntil([&] { return InLevel("Heir").GetTransform().Position().z < -3.5f; }, 240));
  EXPECT_FALSE(Player("Heir").IsOnTrap);
  Player("Heir").SetDestination({0.f, 0.f, 0.f});
  EXPECT_TRUE(FramesUntil([&] { return Player("Heir").IsOnTrap; }, 240)) << "stepping onto it again does";
}

// The same rule for both ways of finding a lead: the plate relies on a trigger entry, the pit on
// the lead's own downward test.
INSTANTIATE_TEST_SUITE_P(Traps, TakingOverOnATrap,
                         ::testing::Values(TakeOverCase{"FiredByItsVolume", SpikeTrapJson("Plate", {0.f, 0.f, 0.f},
                                                                                          R"("_killType": "None")")},
                                           TakeOverCase{"Raycast", Pit()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The living prisoner stands in the same spot as the dead one, so the difference in outcome comes
// from his being alive and not from a collider in the ray's way.
INSTANTIATE_TEST_SUITE_P(Bodies, RaycastTrapUnderABody,
                         ::testing::Values(BodyCase{"NoBody", nullptr, true},
                                           BodyCase{"LivingPrisoner", R"("_isLocked": true)", true},
                                           BodyCase{"DeadBody", R"("IsDead": true)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace objecttest
