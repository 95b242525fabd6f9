/*
 * Starts small scenes of probe overlays and checks how an overlay wakes, animates in and out, and
 * reacts to a press. Each fixture builds its scene as JSON through Probe, advances time by frames
 * or seconds, and then reads the overlay's IsHidden flag, its object's active state and the
 * animated value. The flag turns at the call, while the object stays active until the out
 * animation ends, so most tests check the two separately. The parameterized suites repeat the same
 * steps for fade and scale, for each ease in the engine's name table, and for popup and plain
 * panels.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIGroup.h"
#include "src/ui/BaseUIManager.h"
#include "tests/game/ui/UiFixture.h"

namespace {

// An overlay that counts its creation hooks.
class ProbeOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(ProbeOverlay)

 public:
  // A count, not a flag, so that a second wake of the same overlay would show up as 2.
  void OnCreated() override { ++created; }
  int created = 0;
};
// The scenes name the probe by its type string, which needs this registration to become a
// component.
ENGINE_REGISTER_COMPONENT(ProbeOverlay);

// `active` is the state stored on the object, `activeOnStartup` the overlay's own setting, and the
// two can disagree. `settings` is pasted in as it is before the closing brace, so it must start
// with a comma, as in `, "isPopup": true`; left empty, it adds nothing.
std::string Probe(const std::string& name, bool active, bool activeOnStartup, const std::string& settings = "") {
  return uitest::ScreenObject(name,
                              R"({"type": "ProbeOverlay", "isActiveOnStartup": )" +
                                  std::string(activeOnStartup ? "true" : "false") + settings + "}",
                              active);
}

using OverlayStartUp = uitest::UiFixture;

// Covers three pairings of stored state and start-up setting. The overlay stored inactive must
// still get its creation hook, although its object never becomes active here.
TEST_F(OverlayStartUp, WakesEveryOverlayOnceAndHidesThoseNotActiveOnStartup) {
  Start(uitest::Scene(Probe("StoredInactive", false, false) + "," + Probe("Shown", true, true) + "," +
                      Probe("Hidden", true, false)));
  // Read before any frame runs, so the hooks and the canvas groups must already be there when
  // Start returns.
  for (const char* name : {"Canvas/StoredInactive", "Canvas/Shown", "Canvas/Hidden"}) {
    EXPECT_EQ(At<ProbeOverlay>(name).created, 1) << name;
    EXPECT_NE(At<ProbeOverlay>(name).CanvasGroup(), nullptr) << name;
  }
  Frames(1);
  auto& stored = At<ProbeOverlay>("Canvas/StoredInactive");
  auto& shown = At<ProbeOverlay>("Canvas/Shown");
  auto& hidden = At<ProbeOverlay>("Canvas/Hidden");
  EXPECT_FALSE(stored.Owner().IsActiveSelf());
  EXPECT_TRUE(stored.IsHidden);
  EXPECT_FALSE(hidden.Owner().IsActiveSelf());
  EXPECT_TRUE(hidden.IsHidden);
  EXPECT_TRUE(shown.Owner().IsActiveSelf());
  EXPECT_FALSE(shown.IsHidden);
  EXPECT_FLOAT_EQ(shown.CanvasGroup()->Alpha(), 1.f);
  // Counted again after a frame: hiding two of the overlays must not have woken one a second time.
  EXPECT_EQ(stored.created + shown.created + hidden.created, 3) << "start-up wakes each overlay once";
}

TEST_F(OverlayStartUp, FindsOverlaysOnlyInTheWorld) {
  Start(uitest::Scene(Probe("Shown", true, true)), {{"loose.json", Probe("Loose", true, true)}});
  // Asserted, because a template that failed to load would also leave just one overlay in the
  // list, and the test would pass for the wrong reason.
  ASSERT_TRUE(LoadTemplate("loose.json"));
  auto all = BaseUIManager::GetAllObjectsInScene(world);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->Owner().Name(), "Shown");
}

enum class Look { Fade, Scale };

// A shown overlay with a linear ease, 0.4 s in and 0.2 s out, animating by fade or by scale.
class OverlayAnimation : public uitest::UiFixture, public ::testing::WithParamInterface<Look> {
 protected:
  // The in and out durations differ so that a mix-up of the two shows in the timing, and the
  // linear ease makes half the time mean half the value. The frame at the end lets start-up settle
  // before a test acts.
  OverlayAnimation() {
    const std::string type = GetParam() == Look::Fade ? "Fade" : "Scale";
    Start(uitest::Scene(Probe("Panel", true, true,
                              R"(, "animType": ")" + type +
                                  R"(", "animEaseType": "Linear", "animInDuration": 0.4, "animOutDuration": 0.2)")));
    Frames(1);
  }
  ProbeOverlay& Panel() { return At<ProbeOverlay>("Canvas/Panel"); }
  // The animated value: the group alpha or the uniform scale.
  float Value() { return GetParam() == Look::Fade ? Panel().CanvasGroup()->Alpha() : Panel().GetTransform().LocalScale().x; }
  // The other one, which the animation leaves alone.
  float Untouched() { return GetParam() == Look::Fade ? Panel().GetTransform().LocalScale().x : Panel().CanvasGroup()->Alpha(); }
  bool Interactable() { return Panel().CanvasGroup()->Interactable(); }
};

// With 0.2 s out and a linear ease, 0.1 s leaves the value at 0.5 and the next 0.1 s brings it to
// 0. The in duration would give 0.75 at the first check.
TEST_P(OverlayAnimation, HideAnimatesOutWithItsOwnDurationThenDeactivates) {
  Panel().Hide();
  EXPECT_TRUE(Panel().IsHidden);
  EXPECT_FALSE(Interactable()) << "buttons stop reacting at once";
  Seconds(0.1f);
  EXPECT_NEAR(Value(), 0.5f, 0.02f);
  EXPECT_TRUE(Panel().Owner().IsActiveSelf());
  Seconds(0.1f);
  EXPECT_NEAR(Value(), 0.f, 1e-5f);
  EXPECT_FALSE(Panel().Owner().IsActiveSelf());
  EXPECT_FLOAT_EQ(Untouched(), 1.f);
}

TEST_P(OverlayAnimation, ShowTakesTheGivenDurationOrItsOwn) {
  for (float given : {0.5f, -1.f}) {
    // Each pass has to begin hidden, since showing a shown overlay does nothing. The frame after
    // the call is what deactivates the object.
    Panel().Hide(0.f);
    Frames(1);
    ASSERT_FALSE(Panel().Owner().IsActiveSelf());
    Panel().Show(given);
    EXPECT_TRUE(Panel().Owner().IsActiveSelf());
    EXPECT_FALSE(Panel().IsHidden);
    EXPECT_TRUE(Interactable());
    const float duration = given == -1.f ? 0.4f : given;
    Seconds(duration / 2);
    EXPECT_NEAR(Value(), 0.5f, 0.02f) << given;
    Seconds(duration / 2);
    EXPECT_NEAR(Value(), 1.f, 1e-5f) << given;
  }
}

// The hide is at 0.5 when Show comes. The value drops to 0 instead of turning back from 0.5, then
// climbs over the full 0.4 s: 0.5 after 0.2 s, 1 after 0.4 s.
TEST_P(OverlayAnimation, ShowDuringAHideJumpsToTheHiddenEndThenAnimatesIn) {
  Panel().Hide();
  Seconds(0.1f);
  Panel().Show();
  EXPECT_NEAR(Value(), 0.f, 1e-5f) << "the hide ended first";
  EXPECT_TRUE(Panel().Owner().IsActiveSelf());
  EXPECT_TRUE(Interactable());
  Seconds(0.2f);
  EXPECT_NEAR(Value(), 0.5f, 0.02f);
  Seconds(0.2f);
  EXPECT_TRUE(Panel().Owner().IsActiveSelf()) << "the completed hide does not deactivate the overlay later";
  EXPECT_NEAR(Value(), 1.f, 1e-5f);
}

// The mirror case: the show has run 0.1 s of its 0.4 s, about 0.25, when Hide takes it to 1. From
// there 0.1 s of the 0.2 s out gives 0.5.
TEST_P(OverlayAnimation, HideDuringAShowJumpsToTheShownEndThenAnimatesOut) {
  Panel().Hide(0.f);
  Frames(1);
  Panel().Show();
  Seconds(0.1f);
  Panel().Hide();
  EXPECT_NEAR(Value(), 1.f, 1e-5f);
  Seconds(0.1f);
  EXPECT_NEAR(Value(), 0.5f, 0.02f);
}

TEST_P(OverlayAnimation, RepeatedCallsChangeNothing) {
  Panel().Show(0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(Value(), 1.f) << "a shown overlay does not start again";
  Panel().Hide();
  Seconds(0.1f);
  // The first hide has 0.1 s left here. A restart with 5 s would keep the object active long past
  // the check below.
  Panel().Hide(5.f);
  Seconds(0.1f);
  EXPECT_FALSE(Panel().Owner().IsActiveSelf()) << "the second hide neither restarted nor lengthened the first";
}

TEST_P(OverlayAnimation, HideZeroDeactivatesWithinTheFrameAndRunsWhileTimeStands) {
  // With game time stopped, the hide and the show below can only advance on unscaled time.
  world.GetTime().timeScale = 0.f;
  Panel().Hide(0.f);
  EXPECT_FALSE(Interactable());
  // Even a hide of no length leaves the object active until the next frame, so code that runs
  // straight after the call still finds it active.
  EXPECT_TRUE(Panel().Owner().IsActiveSelf());
  Frames(1);
  EXPECT_FALSE(Panel().Owner().IsActiveSelf());
  Panel().Show();
  Seconds(0.4f);
  EXPECT_NEAR(Value(), 1.f, 1e-5f) << "screens animate on unscaled time";
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayAnimation, ::testing::Values(Look::Fade, Look::Scale),
                         [](const auto& info) { return info.param == Look::Fade ? "Fade" : "Scale"; });

// A scale overlay with each ease in turn, 0.25 s in and out: its hide stays between full size and nothing, so a
// panel never turns inside out, while its show keeps the ease as it is.
class OverlayEase : public uitest::UiFixture, public ::testing::WithParamInterface<int> {
 protected:
  OverlayEase() {
    Start(uitest::Scene(Probe("Panel", true, true,
                              R"(, "animType": "Scale", "animEaseType": ")" + std::string(Name()) + R"(")")));
    Frames(1);
  }
  // The parameter is an index into the ease name table, and the same text goes into the scene's
  // JSON. The constructor may call this because the test library sets the parameter before it
  // builds the fixture.
  std::string_view Name() const { return engine::EnumNames<engine::Ease>::names[GetParam()]; }
  ProbeOverlay& Panel() { return At<ProbeOverlay>("Canvas/Panel"); }
  // The smallest and largest scale over the frames of 0.3 s.
  std::pair<float, float> ScaleRange() {
    // Both ends start from the scale before the first frame, so a jump away from it counts as part
    // of the range. The 0.3 s sampled outlast the 0.25 s animation, so the range covers it to the
    // end.
    float low = Panel().GetTransform().LocalScale().x, high = low;
    for (int i = 0; i < 18; ++i) {
      Frames(1);
      low = std::min(low, Panel().GetTransform().LocalScale().x);
      high = std::max(high, Panel().GetTransform().LocalScale().x);
    }
    return {low, high};
  }
};

TEST_P(OverlayEase, HidingNeverOvershootsItsEnds) {
  Panel().Hide();
  const auto [low, high] = ScaleRange();
  EXPECT_GE(low, 0.f) << "a negative scale shows the panel upside down";
  EXPECT_LE(high, 1.f);
  EXPECT_FALSE(Panel().Owner().IsActiveSelf());
}

TEST_P(OverlayEase, ShowingKeepsTheOvershootOfItsEase) {
  Panel().Hide(0.f);
  Frames(1);
  Panel().Show();
  const auto [low, high] = ScaleRange();
  // These eases rise above 1 before they settle. The check is an equality, so it fails both when
  // one of them loses its overshoot and when another ease gains one. Only the top is checked; the
  // low end is left open.
  const bool overshoots = Name() == "OutBack" || Name() == "OutElastic" || Name() == "InOutBack" ||
                          Name() == "InOutElastic";
  EXPECT_EQ(high > 1.f + 1e-3f, overshoots) << "largest " << high;
  EXPECT_NEAR(Panel().GetTransform().LocalScale().x, 1.f, 1e-5f);
}

// The range comes from the size of the name table, so an ease added there is tested without a
// change here, and must join the list above if it overshoots.
INSTANTIATE_TEST_SUITE_P(Overlay, OverlayEase,
                         ::testing::Range(0, static_cast<int>(std::size(engine::EnumNames<engine::Ease>::names))),
                         [](const auto& info) {
                           return std::string(engine::EnumNames<engine::Ease>::names[info.param]);
                         });

struct PopupCase {
  const char* name;
  bool isPopup;
  bool hidesOnPress;
  friend void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }
};

class OverlayPopup : public uitest::UiFixture, public ::testing::WithParamInterface<PopupCase> {};

// The press sets IsHidden at once on the popup, but its object stays active for the 0.5 s of the
// out animation. The plain panel must be unchanged at both checks.
TEST_P(OverlayPopup, APressHidesOnlyAPopupWithItsOutDuration) {
  Start(uitest::Scene(Probe("Panel", true, true,
                            std::string(R"(, "animOutDuration": 0.5, "isPopup": )") +
                                (GetParam().isPopup ? "true" : "false"))));
  Frames(1);
  auto& panel = At<ProbeOverlay>("Canvas/Panel");
  Tap();
  EXPECT_EQ(panel.IsHidden, GetParam().hidesOnPress);
  EXPECT_TRUE(panel.Owner().IsActiveSelf()) << "the out animation is still running";
  Seconds(0.5f);
  EXPECT_EQ(panel.Owner().IsActiveSelf(), !GetParam().hidesOnPress);
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayPopup,
                         ::testing::Values(PopupCase{"Popup", true, true}, PopupCase{"Plain", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
