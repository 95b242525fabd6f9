/*
 * Plays small levels through the fixture and checks the intro, the control handed back after it,
 * the death effects, the follow cameras, the navigation data and the star count. Play loads level
 * 1 and clears the journal, so a test sees only the notes its own taps, kills and requests cause.
 * Time passes only as frames are stepped, 60 to the second, so delays are checked as differences
 * between noted frame numbers. Cameras and players are looked up by name in the current level at
 * each call, so after a restart the same name gives the new level's object.
 */
#include <glm/geometric.hpp>

#include "engine/camera/Cameras.h"
#include "engine/camera/MainCamera.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Haptics.h"
#include "tests/game/game/PlayFixture.h"

using namespace playtest;

namespace {

using LevelIntro = PlayFixture;

TEST_F(LevelIntro, TheStartTapShowsTheFinishAndForbidsMovementFor2_5Seconds) {
  Play();
  // Cam1 starts active and Cam2 inactive; two switches, there and back, leave Cam1 in front again.
  EXPECT_TRUE(Camera("Cam1").Owner().IsActiveSelf()) << "load and the lead's announcement each switched cameras";
  EXPECT_EQ(Camera("Cam1").FollowTarget(), &InLevel("Lead"));
  Tap();
  const std::int64_t tap = FrameOf("started");
  ASSERT_GT(tap, 0);
  EXPECT_EQ(FrameOf("nomove"), tap) << "movement stops on the tap frame";
  EXPECT_FALSE(GameManager::CanMovePlayer.Value());

  Seconds(0.5f);
  EXPECT_TRUE(Camera("FinishCam").Owner().IsActiveSelf());
  EXPECT_FALSE(Camera("Cam1").Owner().IsActiveSelf());
  EXPECT_FALSE(Camera("Cam2").Owner().IsActiveSelf());
  EXPECT_EQ(Camera("FinishCam").LookAtTarget(), &InLevel("Exit"));
  Seconds(1.5f);
  // This is 2 s after the tap. The zoom divides the angle by 1.2, so 40 comes down to about 33.3
  // here and is back at 40 by the last check, 4 s after the tap.
  EXPECT_NEAR(Camera("FinishCam").FieldOfView(), kFinishFov / 1.2f, 0.05f);
  EXPECT_FALSE(GameManager::CanMovePlayer.Value());

  Seconds(1.f);
  // Play has cleared the notes, so the first "move" is the one that ends the intro: 2.5 s times 60
  // is 150 frames after the tap.
  const std::int64_t move = FrameOf("move");
  EXPECT_NEAR(static_cast<double>(move - tap), 150.0, 1.0) << "2.5 s at 60 frames per second";
  EXPECT_TRUE(GameManager::CanMovePlayer.Value());
  EXPECT_FALSE(Camera("FinishCam").Owner().IsActiveSelf());
  EXPECT_TRUE(Camera("Cam1").Owner().IsActiveSelf()) << "the intro always ends on the first follow camera";
  EXPECT_FALSE(Camera("Cam2").Owner().IsActiveSelf());
  EXPECT_EQ(Camera("Cam1").FollowTarget(), &InLevel("Lead"));
  Seconds(1.f);
  EXPECT_NEAR(Camera("FinishCam").FieldOfView(), kFinishFov, 1e-3f) << "the zoom runs on to its end unseen";
}

struct ControlCase {
  const char* name;
  bool handWrite;
  friend void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }
};

class LevelControlReturn : public PlayFixture, public ::testing::WithParamInterface<ControlCase> {};

// A stroke must start at the lead, so in a level steered by drawing control comes back only once the view has
// flown back from the finish to him; a drag works from anywhere and takes over as the finish camera goes.
TEST_P(LevelControlReturn, ComesBackWithTheViewWhenDrawingAndAtOnceWhenDragging) {
  // Gives the scene a view whose position can be compared with Cam1's; it has to exist before Play
  // brings in the level's cameras.
  world.CreateObject("MainCamera").AddComponent<engine::MainCamera>();
  Play({LevelOptions{.handWrite = GetParam().handWrite}});
  Tap();
  const std::int64_t tap = FrameOf("started");
  const auto& cameras = world.Get<engine::Cameras>();
  // Steps one frame at a time, so the checks below see the cameras on the very frame control
  // returns. The cap of 300 frames is 5 s: control that never returns fails the assertion instead
  // of hanging the test.
  for (int i = 0; i < 300 && !GameManager::CanMovePlayer.Value(); ++i) Frames(1);
  ASSERT_TRUE(GameManager::CanMovePlayer.Value());
  const double frames = static_cast<double>(FrameOf("move") - tap);
  if (GetParam().handWrite) {
    EXPECT_FALSE(cameras.IsBlending()) << "the view is back on the lead";
    // The wait is the intro's 150 frames plus the whole blend; a blend of 1 s would give 210. The
    // cap above leaves room for a blend of up to 2.5 s.
    EXPECT_NEAR(frames, 150.0 + 60.0 * cameras.BlendSeconds(), 2.0);
    const engine::Vec3 view = cameras.Main()->GetTransform().Position();
    EXPECT_LT(glm::distance(view, Camera("Cam1").GetTransform().Position()), 1e-3f);
  } else {
    EXPECT_NEAR(frames, 150.0, 1.0);
    EXPECT_TRUE(cameras.IsBlending()) << "the view is still on its way";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelControlReturn,
                         ::testing::Values(ControlCase{"DrawnPath", true}, ControlCase{"Drag", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelIntro, WithoutItTheStartLeavesMovementAlone) {
  Play({LevelOptions{.showFinishOnStart = false}});
  Tap();
  Seconds(3.f);
  // No "nomove" and no "move": 3 s is past the 2.5 s at which an intro would have given control
  // back.
  EXPECT_EQ(journal, gametest::Journal{"started"});
  EXPECT_TRUE(Camera("Cam1").Owner().IsActiveSelf());
}

TEST_F(LevelIntro, ALevelLoadedWhilePlayIsOnPlaysNoIntro) {
  Play({LevelOptions{}, LevelOptions{}});
  Tap();
  // Lets the intro of the first start run out, so that its notes and its camera cannot be taken
  // for those of the later loads.
  Seconds(3.f);
  for (auto* request : {&LevelManager::NextLevelRequest, &LevelManager::RestartLevelRequest}) {
    journal.clear();
    request->Pub();
    Seconds(3.f);
    // Current() is read after the load, so the name expected is that of the level just loaded. A
    // "move" without a "nomove" shows that no intro began.
    EXPECT_EQ(journal, (gametest::Journal{"move", "loaded " + Current().Owner().Name(), "lead Lead"}));
    EXPECT_FALSE(Camera("FinishCam").Owner().IsActiveSelf());
  }
}

using LevelDeath = PlayFixture;

// What the death is published with: no trap at all, a trap with its camera cut enabled, or a trap
// without it.
enum class TrapKind { None, CamCut, Plain };

struct DeathCase {
  const char* name;
  bool simpleEffect;
  TrapKind trap;
  float seconds;  // until BaseFollower::OnLeadKilled
  // Whether a tap 0.1 s into the wait announces the death at once; the plain delay runs on
  // regardless.
  bool tapCompletes;
  friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
};

class LevelDeathEffect : public PlayFixture, public ::testing::WithParamInterface<DeathCase> {
 protected:
  void SetUp() override {
    Play({LevelOptions{.showFinishOnStart = false, .showSimpleDeadEffect = GetParam().simpleEffect}});
    Tap();  // past the menu
    // Drops the "started" note, so the journal holds only what the death causes. The frame notes
    // are not cleared, which does no harm to FrameOf("killed"), as nobody has died yet.
    journal.clear();
  }
  // With a freed prisoner to take over, so that the death is no loss, whose close-in is a case of its own.
  void Die() {
    Player("A").SetFree();
    BaseTrap* trap = GetParam().trap == TrapKind::None ? nullptr : &Trap(GetParam().trap == TrapKind::CamCut);
    Kill(Player("Lead"), trap);
  }
};

TEST_P(LevelDeathEffect, AnnouncesTheLeadKilledWhenTheEffectEnds) {
  Die();
  EXPECT_EQ(world.Get<engine::Haptics>().Pulses().size(), 1u);
  // No frame has run since Die, so this is the frame of the death itself.
  const std::int64_t death = world.GetTime().frameCount;
  // Half a second beyond the expected end, so a second announcement shortly after the first would
  // be counted too.
  Seconds(GetParam().seconds + 0.5f);
  ASSERT_EQ(std::count(journal.begin(), journal.end(), "killed"), 1);
  // In frames the cases come to 18 for 0.3 s, 162 for 2.7 s and 15 for 0.25 s.
  EXPECT_NEAR(static_cast<double>(FrameOf("killed") - death), GetParam().seconds * 60.0, 1.0);
  EXPECT_NEAR(Camera("Cam1").FieldOfView(), kFollowFov, 1e-3f);
  EXPECT_NEAR(glm::distance(Camera("Cam1").FollowOffset(), kRestOffset), 0.f, 1e-3f);
}

TEST_P(LevelDeathEffect, ATapDuringTheEffectCompletesItOnce) {
  Die();
  // Shorter than the shortest case, 0.25 s, so a "killed" noted by the tap can only come from the
  // tap.
  Seconds(0.1f);
  Tap();
  const bool completed = std::count(journal.begin(), journal.end(), "killed") == 1;
  EXPECT_EQ(completed, GetParam().tapCompletes);
  // Longer than the longest effect, 2.7 s: one that was cut short must not announce the death
  // again at its usual end.
  Seconds(3.f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "killed"), 1);
  EXPECT_NEAR(glm::distance(Camera("Cam1").FollowOffset(), kRestOffset), 0.f, 1e-3f);
}

// The simple effect takes 0.3 s whatever the trap. Without it the trap decides: a camera cut gives
// the 2.7 s effect, a plain trap or none just a delay of 0.25 s.
INSTANTIATE_TEST_SUITE_P(Level, LevelDeathEffect,
                         ::testing::Values(DeathCase{"Simple", true, TrapKind::CamCut, 0.3f, true},
                                           DeathCase{"SimpleWithoutTrap", true, TrapKind::None, 0.3f, true},
                                           DeathCase{"Cinematic", false, TrapKind::CamCut, 2.7f, true},
                                           DeathCase{"PlainTrap", false, TrapKind::Plain, 0.25f, false},
                                           DeathCase{"NoTrap", false, TrapKind::None, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDeath, WithoutCamerasTheStartSkipsTheIntroAndADeathIsAnnouncedAfterThePlainDelay) {
  // The intro and the simple effect are both on by default, so it is the lack of cameras alone
  // that rules them out here.
  Play({LevelOptions{.withCameras = false}});
  Tap();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "nomove"), 0);
  journal.clear();
  Kill(Player("Lead"));
  const std::int64_t death = world.GetTime().frameCount;
  Seconds(0.5f);
  ASSERT_EQ(std::count(journal.begin(), journal.end(), "killed"), 1);
  EXPECT_NEAR(static_cast<double>(FrameOf("killed") - death), 0.25 * 60.0, 1.0);
}

TEST_F(LevelDeath, TheSimpleEffectZoomsTo90PercentAndBack) {
  Play();
  Kill(Player("Lead"));
  // Half of the 0.3 s effect, where the angle is smallest: 50 times 0.9 is 45.
  Seconds(0.15f);
  EXPECT_NEAR(Camera("Cam1").FieldOfView(), kFollowFov * 0.9f, 0.05f);
  Seconds(0.15f);
  EXPECT_NEAR(Camera("Cam1").FieldOfView(), kFollowFov, 0.05f);
}

TEST_F(LevelDeath, ALossClosesTheCameraInOnTheLastLeadUntilTheLevelIsRestarted) {
  Play();
  // No prisoner is free to take over, so this death loses the level once the 0.3 s effect has
  // ended.
  Kill(Player("Lead"));
  Seconds(0.3f);
  ASSERT_EQ(std::count(journal.begin(), journal.end(), "lose"), 1);
  EXPECT_NEAR(Camera("Cam1").FieldOfView(), kFollowFov, 0.05f) << "after the death's own zoom";
  EXPECT_EQ(Camera("Cam1").FollowTarget(), &InLevel("Lead"));
  Seconds(0.6f);
  const float halfWay = Camera("Cam1").FieldOfView();
  // 0.6 s after the loss the angle is below 40, so at least 10 of the 15 degrees down to 35 are
  // already gone.
  EXPECT_LT(halfWay, kFollowFov * 0.8f);
  Seconds(0.7f);
  EXPECT_NEAR(Camera("Cam1").FieldOfView(), kFollowFov * 0.7f, 0.05f);
  LevelManager::RestartLevelRequest.Pub();
  Seconds(1.f);
  EXPECT_NEAR(Camera("Cam1").FieldOfView(), kFollowFov, 1e-3f) << "the fresh copy's camera";
}

TEST_F(LevelDeath, TheCinematicEffectMovesTheOffsetThroughBothPointsAndBack) {
  Play({LevelOptions{.showSimpleDeadEffect = false}});
  Kill(Player("Lead"), &Trap(true));
  // The offset goes from rest to the first point in 1 s, to the second in another and back in 0.7
  // s, which makes up the 2.7 s of the effect.
  Seconds(1.f);
  EXPECT_NEAR(glm::distance(Camera("Cam1").FollowOffset(), engine::Vec3(2.f, 16.f, 10.f)), 0.f, 0.05f);
  Seconds(1.f);
  EXPECT_NEAR(glm::distance(Camera("Cam1").FollowOffset(), engine::Vec3(-6.f, 14.f, 3.f)), 0.f, 0.05f);
  Seconds(0.7f);
  EXPECT_NEAR(glm::distance(Camera("Cam1").FollowOffset(), kRestOffset), 0.f, 0.05f);
}

TEST_F(LevelDeath, AnEffectStillRunningWhenItsLevelGoesEndsWithIt) {
  Play({LevelOptions{.showSimpleDeadEffect = false}});
  Kill(Player("Lead"), &Trap(true));
  Seconds(1.f);
  LevelManager::RestartLevelRequest.Pub();
  // The first effect is now 1.5 s old and would have 1.2 s left. Clearing the journal next removes
  // the notes of the restart.
  Seconds(0.5f);
  journal.clear();
  Kill(Player("Lead"), &Trap(true));
  // 2 s into the new effect the old one's end has passed, but the new one's, at 2.7 s, has not;
  // 0.8 s more goes just beyond it.
  Seconds(2.f);
  EXPECT_TRUE(journal.empty()) << "the old level's effect would have ended 1.2 s into the new one";
  Seconds(0.8f);
  EXPECT_EQ(journal, (gametest::Journal{"killed", "lose", "stopped"})) << "the loss comes with the new effect's end";
}

struct TwoDeathsCase {
  const char* name;
  bool simpleEffect;
  friend void PrintTo(const TwoDeathsCase& c, std::ostream* os) { *os << c.name; }
};

class LevelTwoDeaths : public PlayFixture, public ::testing::WithParamInterface<TwoDeathsCase> {};

TEST_P(LevelTwoDeaths, TheFirstEffectEndsBeforeTheSecondAndBothCamerasComeBackToRest) {
  Play({LevelOptions{.showSimpleDeadEffect = GetParam().simpleEffect}});
  // Gives the first death someone to take over; otherwise it would be a loss and no new lead would
  // follow.
  Player("A").SetFree();
  Kill(Player("Lead"), &Trap(true));
  Seconds(0.1f);
  EXPECT_TRUE(journal.empty());
  Kill(Player("Lead"), &Trap(true));
  EXPECT_EQ(journal, (gametest::Journal{"killed", "lead A", "respawned"}))
      << "the first effect completed at the second death";
  EXPECT_TRUE(Camera("Cam2").Owner().IsActiveSelf()) << "the new lead's camera";
  Seconds(3.f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "killed"), 2);
  // The lead changed between the two effects, so each camera is checked: neither may be left part
  // way through a zoom or a move.
  for (const char* cam : {"Cam1", "Cam2"}) {
    EXPECT_NEAR(Camera(cam).FieldOfView(), kFollowFov, 1e-3f) << cam;
    EXPECT_NEAR(glm::distance(Camera(cam).FollowOffset(), kRestOffset), 0.f, 1e-3f) << cam;
  }
}

INSTANTIATE_TEST_SUITE_P(Level, LevelTwoDeaths,
                         ::testing::Values(TwoDeathsCase{"Simple", true}, TwoDeathsCase{"Cinematic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using LevelCamera = PlayFixture;

TEST_F(LevelCamera, EveryNewLeadSwitchesTheFollowCamera) {
  Play();
  for (const char* next : {"A", "B", "C"}) {
    // Read before each change, so the test asks only for a swap. Starting from Cam1, A gets Cam2,
    // B gets Cam1 and C gets Cam2 again.
    const bool firstWasActive = Camera("Cam1").Owner().IsActiveSelf();
    BaseFollower::Lead.Value(&Player(next));
    EXPECT_EQ(Camera("Cam1").Owner().IsActiveSelf(), !firstWasActive) << next;
    EXPECT_EQ(Camera("Cam2").Owner().IsActiveSelf(), firstWasActive) << next;
    EXPECT_EQ(Current().GetCurrentCamera()->FollowTarget(), &InLevel(next));
    EXPECT_EQ(Level::Player(), &Player(next));
  }
}

TEST_F(LevelCamera, TheFinishReleasesTheCameraTwoSecondsLater) {
  Play();
  GameManager::OnFinish.Pub(&Player("Lead"), engine::Vec3(0.f, 0.f, 10.f));
  // The two waits stand on either side of the 2 s delay: at 1.9 s the camera still follows, at 2.1
  // s it has let go.
  Seconds(1.9f);
  EXPECT_EQ(Current().GetCurrentCamera()->FollowTarget(), &InLevel("Lead"));
  Seconds(0.2f);
  EXPECT_EQ(Current().GetCurrentCamera()->FollowTarget(), nullptr);
  EXPECT_EQ(Current().GetCurrentCamera()->LookAtTarget(), nullptr);
}

using LevelNavigation = PlayFixture;

TEST_F(LevelNavigation, EachLoadAddsItsDataAndEachUnloadRemovesIt) {
  Play({LevelOptions{.withFloor = true}});
  auto& navigation = world.Get<engine::Navigation>();
  EXPECT_EQ(navigation.DataCount(), 1);
  // The floor is centred under the origin, so walkable ground must be found within 0.5 of it.
  EXPECT_TRUE(navigation.NearestPoint(engine::Vec3(0.f), 0.5f));
  LevelManager::RestartLevelRequest.Pub();
  // No frame has run since the request: the old level's data is out and the new level's in by the
  // time Pub returns. A count of 2 would mean the old data stayed behind.
  EXPECT_EQ(navigation.DataCount(), 1);
  LevelManager::CloseLevelRequest.Pub();
  EXPECT_EQ(navigation.DataCount(), 0);
  Frames(2);
}

struct StarsCase {
  int field;        // _escapesForAllStars
  int forAllStars;  // the escapes that earn three stars
  friend void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.field; }
};

class LevelStars : public PlayFixture, public ::testing::WithParamInterface<StarsCase> {};

// The level's own count where it sets one, else every one of its four prisoners; none once it is gone.
TEST_P(LevelStars, ThreeStarsTakeTheLevelsOwnCountOrAllItsPrisoners) {
  Play({LevelOptions{.escapesForAllStars = GetParam().field}});
  EXPECT_EQ(Level::EscapesForAllStars(), GetParam().forAllStars);
  LevelManager::CloseLevelRequest.Pub();
  Frames(2);
  EXPECT_EQ(Level::EscapesForAllStars(), 0);
}

// Zero means the level sets no count of its own, so its four prisoners count: the lead, A, B and
// C.
INSTANTIATE_TEST_SUITE_P(Counts, LevelStars,
                         ::testing::Values(StarsCase{0, 4}, StarsCase{3, 3}, StarsCase{1, 1}),
                         [](const auto& info) { return "Field" + std::to_string(info.param.field); });

}  // namespace
