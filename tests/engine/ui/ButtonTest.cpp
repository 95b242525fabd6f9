/*
 * Sends taps, presses and keys to buttons on a canvas and counts the clicks. A test lays out its
 * boxes, each with its own counter passed to ClickBox, sends the input and compares the counters;
 * where boxes overlap, the one made later lies on top. The parameterised tests take one row of a
 * table each and use its name as the test's name. Key presses are followed by a Frame before the
 * counters are read, as are the changes of size while a button is held.
 */
#include "tests/engine/ui/UIFixture.h"

#include "engine/input/Keyboard.h"

namespace uitest {
namespace {

using engine::Button;
using engine::UIBox;
using engine::UIGroup;

// One way to switch a button and the two groups above it, and the clicks a single tap must then
// give.
struct InteractableCase {
  const char* name;
  bool button;        // the button's own switch
  bool panel;         // the group on the button's grandparent
  bool inner;         // the group on the button's parent
  bool innerEnabled;  // the parent's group component is enabled
  int clicks;
};

class ButtonInteractable : public UITest, public ::testing::WithParamInterface<InteractableCase> {};

TEST_P(ButtonInteractable, ClicksOnlyWhenButtonAndEveryGroupAboveAllowIt) {
  const InteractableCase& c = GetParam();
  engine::SceneObject& panel = world.CreateObject("Panel", &canvasObject);
  panel.AddComponent<UIGroup>().SetInteractable(c.panel);
  engine::SceneObject& inner = world.CreateObject("Inner", &panel);
  auto& innerGroup = inner.AddComponent<UIGroup>();
  innerGroup.SetInteractable(c.inner);
  // A disabled group is left out of the decision, so its own switch no longer matters.
  innerGroup.SetEnabled(c.innerEnabled);
  int clicks = 0;
  Button& button = ClickBox("Button", {540, 960}, {200, 100}, clicks, &inner);
  button.SetInteractable(c.button);

  Tap({540, 960});
  EXPECT_EQ(clicks, c.clicks);
  // With one tap the count is 0 or 1, so it doubles as the expected answer: what the button
  // reports must agree with what a tap does.
  EXPECT_EQ(button.IsInteractable(), c.clicks == 1);
}

// Each of the three switches is turned off alone once, and one is enough to block the click. The
// last row repeats ParentGroupOff with that group disabled, and the click comes through again.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonInteractable,
                         ::testing::Values(InteractableCase{"AllOn", true, true, true, true, 1},
                                           InteractableCase{"ButtonOff", false, true, true, true, 0},
                                           InteractableCase{"ParentGroupOff", true, true, false, true, 0},
                                           InteractableCase{"GrandparentGroupOff", true, false, true, true, 0},
                                           InteractableCase{"DisabledGroupHasNoSay", true, true, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the pointer goes down and up, and the clicks expected on each of two buttons side by side.
struct PressReleaseCase {
  const char* name;
  Vec2 press, release;
  int clicksA, clicksB;
};

class ButtonPressRelease : public UITest, public ::testing::WithParamInterface<PressReleaseCase> {};

TEST_P(ButtonPressRelease, ClickNeedsPressAndReleaseOnTheSameButton) {
  const PressReleaseCase& c = GetParam();
  int a = 0, b = 0;
  ClickBox("A", {300, 960}, {200, 200}, a);
  ClickBox("B", {700, 960}, {200, 200}, b);
  Press(c.press);
  // Only the places of the press and the release may count, so the path between them leaves both
  // buttons in every case.
  pointer.MoveTo({540, 100});  // wander off in between
  Frame();
  Release(c.release);
  EXPECT_EQ(a, c.clicksA);
  EXPECT_EQ(b, c.clicksB);
}

// The first row releases at another point of the same button, as a finger that slides a little
// does. In the second each button gets half of a click, which must not add up to one.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonPressRelease,
                         ::testing::Values(PressReleaseCase{"SameButton", {300, 960}, {350, 1000}, 1, 0},
                                           PressReleaseCase{"OtherButton", {300, 960}, {700, 960}, 0, 0},
                                           PressReleaseCase{"ReleasedOutside", {300, 960}, {540, 100}, 0, 0},
                                           PressReleaseCase{"PressedOutside", {540, 100}, {300, 960}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, PressOnAChildVisualCountsForTheButton) {
  int clicks = 0;
  Button& button = ClickBox("Button", {540, 960}, {300, 120}, clicks);
  // The label is a child with a visual of its own, lying over the button where the tap lands.
  world.CreateObject("Caption", &button.Owner()).AddComponent<engine::Label>().SetText("Play");
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ButtonThatStopsBeingInteractableDuringThePressDoesNotClick) {
  int clicks = 0;
  engine::SceneObject& overlay = world.CreateObject("Overlay", &canvasObject);
  auto& group = overlay.AddComponent<UIGroup>();
  ClickBox("Button", {540, 960}, {200, 200}, clicks, &overlay);
  Press({540, 960});
  // Switched off between press and release, so whether the button may click has to be judged again
  // at the release.
  group.SetInteractable(false);
  Release({540, 960});
  EXPECT_EQ(clicks, 0);
  group.SetInteractable(true);
  // The press that came to nothing must not linger: once the group allows it again, a plain tap
  // clicks.
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ListenersRunInOrderUntilDisconnected) {
  std::vector<int> calls;
  int clicks = 0;
  Button& button = ClickBox("Button", {540, 960}, {200, 200}, clicks);
  button.Connect([&] { calls.push_back(1); });
  const engine::ListenerId second = button.Connect([&] { calls.push_back(2); });
  button.Connect([&] { calls.push_back(3); });
  // Declared apart from the call, because the listener captures it by reference and reads it when
  // it runs, long after Connect has returned the id.
  engine::ListenerId once;
  once = button.Connect([&] {
    calls.push_back(4);
    // A listener removes itself while the listeners are being called. The loop must survive that
    // and still finish the tap.
    button.Disconnect(once);
  });
  button.Disconnect(second);

  Tap({540, 960});
  Tap({540, 960});
  // The first tap runs 1, 3 and 4, and the second only 1 and 3, as 4 has removed itself and 2 was
  // disconnected before either.
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 4, 1, 3}));
  EXPECT_EQ(clicks, 2);
}

struct PressCase {
  const char* name;
  float pressScale;
};

class ButtonPress : public UITest, public ::testing::WithParamInterface<PressCase> {
 protected:
  // The drawn box of the element named `name`.
  UIBox Drawn(const std::string& name) {
    // Brings the draw list up to date first, so the boxes reflect the latest frame.
    ui.Refresh();
    for (const engine::UIDrawItem& item : ui.DrawList())
      if (item.visual->Owner().Name() == name) return item.box;
    // An element that isn't drawn yields a default box instead of an error.
    return {};
  }
};

TEST_P(ButtonPress, AHeldButtonShrinksWithItsContentsAndSpringsBackWhileItsTargetStaysPut) {
  int clicks = 0;
  Button& button = ClickBox("Button", {540, 960}, {400, 200}, clicks);
  button.SetPressScale(GetParam().pressScale);
  Box("Caption", {200, 100}, {300, 100}, &button.Owner());
  // Measured before the press, as the reference for both the shrinking and the return.
  const UIBox rest = Drawn("Button"), caption = Drawn("Caption");

  Press({540, 960});
  // Ten frames give the shrinking time to settle; the sizes below are those of a held button at
  // rest, not of one in motion.
  for (int i = 0; i < 10; ++i) Frame();
  const float s = GetParam().pressScale;
  // With a scale of 0.9 the button goes from 400 to 360 and its caption from 300 to 270, so the
  // scale reaches the children too.
  EXPECT_NEAR(Drawn("Button").size.x, 400.f * s, 0.01f);
  EXPECT_NEAR(Drawn("Caption").size.x, 300.f * s, 0.01f);
  EXPECT_NEAR(Drawn("Button").Center().x, rest.Center().x, 0.01f) << "it shrinks about its centre";
  // The release lands just inside the unpressed edge, outside the shrunken button.
  Release({rest.Max().x - 2.f, 960});
  // The pointer is let go 198 from the centre, beyond the shrunken edge at 180 but within the
  // resting one at 200. The click shows that hits are judged by the resting box.
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i < 15; ++i) Frame();
  // Compared exactly: the button must return to its full size, not merely come close to it.
  EXPECT_EQ(Drawn("Button"), rest);
  EXPECT_EQ(Drawn("Caption"), caption);
}

// A scale of 1 runs the same steps with nothing to shrink, so drawn box and target coincide
// throughout.
INSTANTIATE_TEST_SUITE_P(Scales, ButtonPress,
                         ::testing::Values(PressCase{"Shrinking", 0.9f}, PressCase{"Still", 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys bound to buttons: a press clicks the topmost button on screen bound to the key that can react, once.
struct KeyCase {
  const char* name;
  bool overBound;          // the button drawn above is bound to P too
  bool overInteractable;
  bool overActive;
  bool overPointerTarget;  // its image takes the pointer
  int under, over;         // clicks after P goes down
};

class ButtonKeys : public UITest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeys, APressClicksTheTopmostBoundButtonThatCanReact) {
  const KeyCase& c = GetParam();
  int under = 0, over = 0;
  // Bound to P and always able to react, so it is the one that takes the key whenever the button
  // above can't.
  ClickBox("Under", {540, 960}, {400, 400}, under).SetKeys({engine::Key::P, engine::Key::Escape});
  Button& above = ClickBox("Over", {540, 960}, {200, 200}, over);
  if (c.overBound) above.SetKeys({engine::Key::P});
  above.SetInteractable(c.overInteractable);
  above.Owner().SetActive(c.overActive);
  above.Owner().GetComponent<engine::Image>()->SetPointerTarget(c.overPointerTarget);
  Frame();
  auto& keys = world.Get<engine::Keyboard>();
  keys.Press(engine::Key::P);
  // The key stays down for five frames, and only the first of them may click.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(under, c.under);
  EXPECT_EQ(over, c.over) << "a held key clicks once";
  keys.Release(engine::Key::P);
  keys.Press(engine::Key::M);
  Frame();
  // P gave exactly one click in each row, to one button or the other, so the sum is still 1 if M
  // did nothing.
  EXPECT_EQ(under + over, 1) << "an unbound key clicks nothing";
}

// A button above keeps the key from the one below only if it is bound to it, interactable and
// active. Taking the pointer is no condition: in the last row its image ignores the pointer and it
// still gets the click.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonKeys,
                         ::testing::Values(KeyCase{"TopmostTakesIt", true, true, true, true, 0, 1},
                                           KeyCase{"UnboundAboveLetsItThrough", false, true, true, true, 1, 0},
                                           KeyCase{"NonInteractableAboveLetsItThrough", true, false, true, true, 1, 0},
                                           KeyCase{"HiddenAboveLetsItThrough", true, true, false, true, 1, 0},
                                           KeyCase{"KeyOnlyButtonTakesIt", true, true, true, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, AKeyOnlyButtonLetsThePointerThroughToTheButtonBelow) {
  int under = 0, over = 0;
  ClickBox("Under", {540, 960}, {400, 400}, under);
  Button& keyOnly = ClickBox("Over", {540, 960}, {200, 200}, over);
  keyOnly.SetKeys({engine::Key::Escape});
  // Takes the image out of pointer hits while the button stays bound to its key, so the tap
  // reaches the button underneath.
  keyOnly.Owner().GetComponent<engine::Image>()->SetPointerTarget(false);
  Tap({540, 960});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);
  auto& keys = world.Get<engine::Keyboard>();
  keys.Press(engine::Key::Space);
  Frame();
  // The second click on the lower button comes from the key. Space is bound to neither button, so
  // focus alone decides who gets it.
  EXPECT_EQ(under, 2) << "Space clicks the focused button, which is the one the pointer would hit";
  EXPECT_EQ(over, 0);
}

}  // namespace
}  // namespace uitest
