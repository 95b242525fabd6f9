// The prisoner's roles and their looks, freeing by the lead's touch, deaths, catches, trap blows, the ragdoll and
// the run to the finish.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "src/game/GameManager.h"
#include "tests/game/characters/InmateFixture.h"

namespace chartest {
namespace {

using BasePlayerTest = InmateFixture;

// A starting preset and all that must follow from it. A `speed` of 0 means that the role leaves
// the speed from the content alone.
struct RoleCase {
  const char* name;
  const char* preset;  // BasePlayer fields
  bool lead, free;
  const char* look;
  float speed;
  int priority;
  gametest::Journal published;
};

class BasePlayerRole : public InmateFixture, public ::testing::WithParamInterface<RoleCase> {};

// The role is read from the preset fields and takes effect in the first frame, not while the level
// loads.
TEST_P(BasePlayerRole, TheStartingRoleSetsFlagsLookAgentAndAnnouncement) {
  const RoleCase& c = GetParam();
  LoadLevel(Inmate("Who", {0.f, 0.f, 0.f}, c.preset, "", "Player"));
  // Has to be read before the first frame, in which a role may replace the speed.
  const float contentSpeed = Agent("Who").Speed();
  Frames(1);
  BasePlayer& who = Player("Who");
  EXPECT_EQ(who.IsLead, c.lead);
  EXPECT_EQ(who.IsFree, c.free);
  EXPECT_EQ(Looks("Who"), Both(c.look)) << "every slot of the body";
  EXPECT_FLOAT_EQ(Agent("Who").Speed(), c.speed > 0.f ? c.speed : contentSpeed);
  EXPECT_EQ(Agent("Who").AvoidancePriority(), c.priority);
  EXPECT_EQ(PointerShown("Who"), c.lead);
  // The journal holds every announcement since loading, so this also proves that nothing further
  // was published.
  EXPECT_EQ(journal, c.published);
}

// LeadAndFree expects the same as Lead: the lead role implies being free and wins over it, and no
// separate "free" is announced. A caged prisoner announces nothing and keeps the content's speed.
INSTANTIATE_TEST_SUITE_P(
    Presets, BasePlayerRole,
    ::testing::Values(RoleCase{"Lead", R"("IsLead": true)", true, true, "lead", 4.5f, 1, {"lead Who"}},
                      RoleCase{"LeadAndFree", R"("IsLead": true, "IsFree": true)", true, true, "lead", 4.5f, 1, {"lead Who"}},
                      RoleCase{"Free", R"("IsFree": true)", false, true, "free", 3.5f, 50, {"free Who"}},
                      RoleCase{"Prisoner", R"("_isLocked": false)", false, false, "prisoner", 0.f, 50, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BasePlayerTest, SetLeadOnAWalkingFollowerDropsHisPathAndShowsTheLeadRole) {
  LoadLevel(Inmate("Follower", {0.f, 0.f, 0.f}, R"("IsFree": true)"));
  Frames(1);
  BasePlayer& p = Player("Follower");
  p.SetDestination({0.f, 0.f, 6.f});
  Frames(5);
  ASSERT_TRUE(Agent("Follower").HasPath());
  // Drops the announcement of his starting role, so that the journal shows only what SetLead does.
  journal.clear();
  p.SetLead();
  // The path he was following belonged to his old role. If it were kept, the new lead would walk
  // on without being steered.
  EXPECT_FALSE(Agent("Follower").HasPath());
  EXPECT_TRUE(p.IsLead && p.IsFree);
  EXPECT_FLOAT_EQ(Agent("Follower").Speed(), 4.5f);
  EXPECT_EQ(Agent("Follower").AvoidancePriority(), 1);
  EXPECT_TRUE(PointerShown("Follower"));
  EXPECT_EQ(Looks("Follower"), Both("lead"));
  EXPECT_TRUE(journal.empty()) << "the caller announces the new lead";
}

// SetRelease respects the lock, whereas SetFree has no check for a prisoner who is free already:
// the two calls on Open announce him twice.
TEST_F(BasePlayerTest, SetReleaseFreesUnlessLockedAndEverySetFreeAnnouncesAgain) {
  LoadLevel(Inmate("Locked", {-3.f, 0.f, 0.f}, R"("_isLocked": true)") + "," + Inmate("Open", {3.f, 0.f, 0.f}));
  Frames(1);
  Player("Locked").SetRelease();
  EXPECT_FALSE(Player("Locked").IsFree);
  EXPECT_EQ(Looks("Locked"), Both("prisoner"));
  Player("Open").SetRelease();
  Player("Open").SetFree();
  EXPECT_TRUE(Player("Open").IsFree);
  EXPECT_EQ(Looks("Open"), Both("free"));
  EXPECT_EQ(journal, (gametest::Journal{"free Open", "free Open"}));
}

// Who walks up to whom, and what must be published. `freeAfter` is also true for someone who was
// free beforehand, so the journal is what shows whether a release took place.
struct TouchCase {
  const char* name;
  const char* toucher;  // BasePlayer fields of the one who walks up
  const char* touched;  // BasePlayer fields of the one standing
  const char* layer;    // of the one standing
  gametest::Journal published;
  bool freeAfter;       // the one standing
};

class BasePlayerTouch : public InmateFixture, public ::testing::WithParamInterface<TouchCase> {};

// The toucher is put beside the other; the physics step reports the overlap of their trigger volumes.
TEST_P(BasePlayerTouch, OnlyALeadFreesAndOnlyACagedPrisonerOnAPlayersLayer) {
  const TouchCase& c = GetParam();
  LoadLevel(Inmate("Toucher", {-4.f, 0.f, -6.f}, c.toucher) + "," +
            Inmate("Touched", {0.f, 0.f, 0.f}, c.touched, "", c.layer));
  Frames(2);
  // Both announce their starting roles in the first frames. Clearing leaves only what the touch
  // causes.
  journal.clear();
  // They start about 7 units apart, so no overlap can occur before this line. At 0.9 units the
  // volumes overlap, and three frames, 0.05 s, are enough for a physics step to report it.
  ASSERT_TRUE(Agent("Toucher").PlaceAt({0.9f, 0.f, 0.f}));
  Frames(3);
  EXPECT_EQ(journal, c.published);
  EXPECT_EQ(Player("Touched").IsFree, c.freeAfter);
}

// Each case after the first changes one condition of the release: who touches, whether the other
// is already free, and which layer he is on.
INSTANTIATE_TEST_SUITE_P(
    Touches, BasePlayerTouch,
    ::testing::Values(TouchCase{"LeadFreesCaged", R"("IsLead": true)", "", "Player", {"free Touched", "sound Freed"},
                                true},
                      TouchCase{"FollowerFreesNobody", R"("IsFree": true)", "", "Player", {}, false},
                      TouchCase{"LeadLeavesFreeAlone", R"("IsLead": true)", R"("IsFree": true)", "Player", {}, true},
                      TouchCase{"LeadIgnoresOtherLayers", R"("IsLead": true)", "", "Default", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole way: the lead walks into a caged prisoner, who is freed once, queued by the game manager, and takes
// over when the lead dies.
TEST_F(BasePlayerTest, ALeadWalkingIntoACagedPrisonerFreesHimAndHeIsTheNextLead) {
  // The manager queues freed players and names the next lead. It is created before the level, so
  // it is there when the roles are announced in the first frame.
  world.CreateObject("GameManager").AddComponent<GameManager>();
  LoadLevel(Inmate("Lead", {0.f, 0.f, -6.f}, R"("IsLead": true)") + "," + Inmate("Caged", {0.f, 0.f, 0.f}));
  Frames(1);
  journal.clear();
  // The goal lies beyond the caged man, so the lead's way leads straight through him at z = 0.
  Player("Lead").SetDestination({0.f, 0.f, 4.f});
  // Six units at a speed of 4.5 take about 1.3 s, so the limit of 3 s is only reached when no
  // release happens.
  ASSERT_TRUE(FramesUntil([&] { return Player("Caged").IsFree; }, 180));
  EXPECT_LT(InLevel("Lead").GetTransform().Position().z, -0.5f) << "freed on touching, not on arrival";
  EXPECT_EQ(Looks("Caged"), Both("free"));
  // The lead walks on through the other's volume during this second, which gives a repeated
  // release the chance to show up in the journal.
  Frames(60);
  EXPECT_EQ(journal, (gametest::Journal{"free Caged", "sound Freed"})) << "one touch, one release";

  journal.clear();
  Player("Lead").Kill();
  // The next lead is named by the manager some time after the death and not within Kill, hence the
  // half second before the check.
  Frames(30);
  EXPECT_EQ(journal, (gametest::Journal{"sound Death", "dead Lead", "lead Caged"}));
  EXPECT_TRUE(Player("Caged").IsLead);
  EXPECT_EQ(Looks("Caged"), Both("lead"));
}

TEST_F(BasePlayerTest, KillMakesARagdollAnnouncesTheDeathOnceThenThrowsTheBodyUp) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, 0.f}, R"("IsLead": true)"));
  Frames(1);
  ASSERT_TRUE(Pelvis("Lead").IsKinematic()) << "animated until death";
  // Counted after the first frame, once the players have subscribed, so that the drop by one can
  // be put down to this death.
  const std::size_t finishListeners = GameManager::OnFinish.Count();
  journal.clear();
  BasePlayer& lead = Player("Lead");
  lead.Kill();
  EXPECT_TRUE(lead.IsDead);
  EXPECT_TRUE(lead.IsLead) << "roles are never cleared";
  EXPECT_EQ(journal, (gametest::Journal{"sound Death", "dead Lead"}));
  EXPECT_EQ(Looks("Lead"), Both("dead"));
  EXPECT_FALSE(PointerShown("Lead"));
  EXPECT_FALSE(Agent("Lead").IsEnabled());
  EXPECT_FALSE(Animator("Lead").IsEnabled());
  // The bones pass from the animator to physics: the animator goes off and the pelvis is no longer
  // kinematic. Were both active, the animation would overwrite the fall.
  EXPECT_FALSE(Pelvis("Lead").IsKinematic());
  EXPECT_EQ(Pelvis("Lead").GetInterpolation(), engine::RigidBody::Interpolation::Extrapolate);
  EXPECT_EQ(GameManager::OnFinish.Count(), finishListeners - 1) << "the dead leave the finish";

  Frames(2);  // one physics step takes the force: 2500 N on 5 kg for 0.02 s
  const Vec3 v = Pelvis("Lead").Velocity();
  // 2500 / 5 * 0.02 = 10 units per second upwards. The tolerance of 0.5 covers what gravity takes
  // away in the same step, about 0.2.
  EXPECT_NEAR(v.y, 10.f, 0.5f);
  // Sideways the direction is not fixed, but the speed on each axis stays within the same 10.
  EXPECT_LE(std::abs(v.x), 10.01f);
  EXPECT_LE(std::abs(v.z), 10.01f);

  // Three different ways to die are tried on a dead player. The journal is not cleared beforehand,
  // so it must still hold the first two entries and no more.
  lead.Kill();
  lead.TrapKill();
  lead.Stick(&Trap("Spikes", true));
  EXPECT_EQ(journal, (gametest::Journal{"sound Death", "dead Lead"})) << "the dead die once";
  // The ragdoll is on: asking again leaves the bones as they are.
  Pelvis("Lead").SetKinematic(true);
  // Setting the bone kinematic by hand makes a second switch-over visible: it would turn the
  // pelvis loose again.
  InLevel("Lead").GetComponent<Client::Scripts::RagDoll>()->SetAsRagDoll(true);
  EXPECT_TRUE(Pelvis("Lead").IsKinematic());
}

// A catch is published to all players at once, so each has to tell whether he is the one caught.
// It also leads to a different death from Kill: the animator stays on and plays the fall, and the
// bones stay kinematic.
TEST_F(BasePlayerTest, ACatchKillsOnlyTheCaughtPlayerOnceWhoFallsAnimatedWithoutRagdoll) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, 0.f}, R"("IsLead": true)") + "," + Inmate("Other", {3.f, 0.f, 0.f}, R"("IsFree": true)"));
  Frames(1);
  const std::size_t finishListeners = GameManager::OnFinish.Count();
  journal.clear();
  BaseSecurity::OnPlayerCatched.Pub(&Player("Other"));
  BasePlayer& lead = Player("Lead");
  EXPECT_TRUE(Player("Other").IsCatched);
  EXPECT_FALSE(lead.IsDead) << "another one's catch";
  journal.clear();

  BaseSecurity::OnPlayerCatched.Pub(&lead);
  // The second catch of the same player must change nothing. The journal below still holds one
  // death.
  BaseSecurity::OnPlayerCatched.Pub(&lead);
  EXPECT_TRUE(lead.IsDead && lead.IsCatched);
  // The order differs from Kill, where the sound comes before the announcement.
  EXPECT_EQ(journal, (gametest::Journal{"dead Lead", "sound Death"}));
  EXPECT_EQ(Looks("Lead"), Both("dead"));
  EXPECT_FALSE(PointerShown("Lead"));
  EXPECT_FALSE(Agent("Lead").IsEnabled());
  EXPECT_TRUE(Animator("Lead").IsEnabled());
  EXPECT_TRUE(Animator("Lead").Flag(BasePlayer::Catched));
  EXPECT_TRUE(Pelvis("Lead").IsKinematic()) << "no ragdoll";
  EXPECT_EQ(GameManager::OnFinish.Count(), finishListeners - 2) << "both caught leave the finish";
}

// Three players meet three traps: one holds the lead until its last wall, one takes a follower
// limp at once, and one strikes a player who is already dead.
TEST_F(BasePlayerTest, StickHoldsTheLeadAndTheTrapsLastWallOrBlowKillsHimOnce) {
  LoadLevel(Inmate("Held", {-3.f, 0.f, 0.f}, R"("IsLead": true)") + "," + Inmate("Limp", {3.f, 0.f, 2.f}, R"("IsFree": true)") +
            "," + Inmate("Blown", {0.f, 0.f, -6.f}, R"("IsFree": true)"));
  Frames(1);
  journal.clear();
  BaseTrap& plate = Trap("Plate", false);
  BasePlayer& held = Player("Held");
  // This kind of trap only holds: the agent goes off while the player lives and nothing is
  // announced. The death waits for CompleteStickyTrap.
  held.Stick(&plate);
  EXPECT_FALSE(held.IsDead);
  EXPECT_FALSE(Agent("Held").IsEnabled()) << "held where he stands";
  EXPECT_TRUE(journal.empty());
  // The trap is named in the announcement, so listeners can tell this death from a plain one.
  held.CompleteStickyTrap(&plate);
  EXPECT_TRUE(held.IsDead);
  EXPECT_FALSE(Pelvis("Held").IsKinematic());
  EXPECT_EQ(journal, (gametest::Journal{"sound Death", "dead Held on Plate"}));

  // A raycast trap that takes him limp pulls the body towards the world origin; its last wall adds nothing.
  // Without gravity the floor holds nothing back.
  world.Get<engine::Physics>().SetGravity(Vec3(0.f));
  journal.clear();
  BaseTrap& pit = Trap("Pit", true, true);
  // Unlike the plate, this trap kills at the moment of sticking and makes the ragdoll straight
  // away.
  Player("Limp").Stick(&pit);
  EXPECT_EQ(journal, (gametest::Journal{"sound Death", "dead Limp on Pit"}));
  EXPECT_FALSE(Pelvis("Limp").IsKinematic());
  Player("Limp").CompleteStickyTrap(&pit);
  // Still the two entries from sticking: completing the trap adds nothing for a dead player.
  EXPECT_EQ(journal.size(), 2u);
  Frames(2);
  const Vec3 pull = Pelvis("Limp").Velocity();
  const Vec3 toOrigin = -Flat(InLevel("Limp").GetTransform().Position());
  // A dot product of 1 means that the pull points exactly at the origin. The height is left out,
  // as only the direction along the floor is compared.
  EXPECT_NEAR(glm::dot(Flat(pull), toOrigin), 1.f, 1e-3f);
  // A force of 500 on a mass of 5 for one physics step of 0.02 s gives 2 units per second.
  EXPECT_NEAR(glm::length(Vec3(pull.x, 0.f, pull.z)), 500.f * 0.02f / 5.f, 0.05f);

  // Killed by the blow, the lead still flies into the last wall: he is not announced dead a second time.
  journal.clear();
  BaseTrap& spikes = Trap("Spikes", false);
  // Sticking first ties him to the trap, which is why the blow that follows is announced as "on
  // Spikes" although Kill is told nothing about it.
  Player("Blown").Stick(&spikes);
  Player("Blown").Kill();
  Player("Blown").CompleteStickyTrap(&spikes);
  EXPECT_EQ(journal, (gametest::Journal{"sound Death", "dead Blown on Spikes"}));
}

// Two players qualify, and the other three each fail one condition: still caged, dead, or caught.
TEST_F(BasePlayerTest, AtTheFinishEveryFreeLivingUncaughtPlayerCheersAndRunsThere) {
  LoadLevel(Inmate("Lead", {0.f, 0.f, 6.f}, R"("IsLead": true)") + "," +
            Inmate("Follower", {-3.f, 0.f, -4.f}, R"("IsFree": true)") + "," + Inmate("Caged", {3.f, 0.f, -4.f}) + "," +
            Inmate("Dead", {-3.f, 0.f, -8.f}, R"("IsFree": true)") + "," +
            Inmate("Caught", {3.f, 0.f, -8.f}, R"("IsFree": true)"));
  Frames(1);
  Player("Dead").Kill();
  BaseSecurity::OnPlayerCatched.Pub(&Player("Caught"));
  const Vec3 point{0.f, 0.f, 10.f};
  // Set before the finish is published, as the rule that ignores stops depends on it. Otherwise
  // the follower's late stop further down would halt his run.
  GameManager::IsGameOver = true;
  GameManager::OnFinish.Pub(&Player("Lead"), point);
  const auto cheers = [&](const char* who) { return Animator(who).CurrentPose().clip == engine::Clip::Cheer; };
  for (const char* runner : {"Lead", "Follower"}) {
    // The run starts within the announcement, before any frame. The cheering comes later, after a
    // delay.
    ASSERT_TRUE(Agent(runner).HasPath()) << runner;
    EXPECT_NEAR(glm::distance(Agent(runner).Destination(), point), 0.f, 0.05f) << runner;
  }
  EXPECT_FALSE(Agent("Caged").HasPath());
  Player("Follower").StopMovement();  // a follower's late stop
  // Two frames are 0.033 s, still short of the shortest delay before a cheer.
  Frames(2);
  EXPECT_FALSE(cheers("Lead") || cheers("Follower")) << "0.05 s at the earliest";
  // About 24 more frames bring the total to roughly 0.43 s, by which time both must be cheering.
  // The lead has 4 units to go at 4.5 per second, nearly 0.9 s, so he is still running when his
  // velocity is checked.
  Frames(static_cast<int>(0.4f / kFrame));
  for (const char* runner : {"Lead", "Follower"}) {
    EXPECT_TRUE(cheers(runner)) << runner;
    EXPECT_FALSE(Agent(runner).IsStopped()) << runner;
    EXPECT_GT(glm::length(Agent(runner).Velocity()), 0.1f) << runner;
  }
  for (const char* stayer : {"Caged", "Dead", "Caught"}) EXPECT_FALSE(cheers(stayer)) << stayer;
}

// The preset gives the role, while `dead` and `onTrap` are set on the player after the first
// frame.
struct ChaseCase {
  const char* name;
  const char* preset;
  bool dead, onTrap;
  bool chased;
};

class BasePlayerChase : public InmateFixture, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(BasePlayerChase, GuardsRunOnlyAtALivingLeadNoTrapHolds) {
  LoadLevel(Inmate("Who", {0.f, 0.f, 0.f}, GetParam().preset));
  Frames(1);
  // Writing the flags directly, without Kill or Stick, leaves the agent and the look untouched, so
  // the answer can depend only on the flags.
  Player("Who").IsDead = GetParam().dead;
  Player("Who").IsOnTrap = GetParam().onTrap;
  EXPECT_EQ(Player("Who").CanCopRunToMe(), GetParam().chased);
}

// The first case meets all three conditions and each of the others breaks exactly one, so dropping
// a condition from the check makes one case fail.
INSTANTIATE_TEST_SUITE_P(Roles, BasePlayerChase,
                         ::testing::Values(ChaseCase{"Lead", R"("IsLead": true)", false, false, true},
                                           ChaseCase{"DeadLead", R"("IsLead": true)", true, false, false},
                                           ChaseCase{"LeadOnTrap", R"("IsLead": true)", false, true, false},
                                           ChaseCase{"Follower", R"("IsFree": true)", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chartest
