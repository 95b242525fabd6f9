/*
 * Checks which object hears about a pointer press when elements overlap. Overlays carry a
 * DownProbe that writes its own name and the hit element's name into a shared journal, so an entry
 * shows both who received the press and what was hit. Each test builds boxes under such overlays,
 * drives the pointer through the fixture's frames and compares the whole journal, so an extra
 * receiver fails it as well.
 */
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class PointerDown : public UITest {
 protected:
  // The overlay gets no image, so the boxes below it are what the pointer hits; the probe hears of
  // it as their ancestor.
  engine::SceneObject& Overlay(const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& o = world.CreateObject(name, &parent);
    o.AddComponent<DownProbe>(journal, name);
    return o;
  }
  std::vector<std::string> journal;
};

TEST_F(PointerDown, GoesToTheTopmostElementOnly) {
  Box("Back", {540, 960}, {400, 400}, &Overlay("BackOverlay", canvasObject));
  Box("Front", {540, 960}, {200, 200}, &Overlay("FrontOverlay", canvasObject));  // later sibling: drawn above
  Tap({540, 960});
  // Back spans x 340 to 740 and Front 440 to 640, so 700 lands on Back alone. The Tap before it
  // has released the pointer, which makes this a new press.
  Press({700, 960});  // outside Front, inside Back
  EXPECT_EQ(journal, (std::vector<std::string>{"FrontOverlay Front", "BackOverlay Back"}));
}

TEST_F(PointerDown, HigherSortOrderCanvasIsHitFirst) {
  engine::SceneObject& top = world.CreateObject("TopCanvas");
  top.AddComponent<engine::Canvas>().SetSortOrder(1);
  Box("High", {540, 960}, {200, 200}, &Overlay("HighOverlay", top));
  // Creation order alone would put Low on top, so the expected entry can come only from the sort
  // order.
  Box("Low", {540, 960}, {200, 200}, &Overlay("LowOverlay", canvasObject));  // created later, lower order
  Press({540, 960});
  EXPECT_EQ(journal, (std::vector<std::string>{"HighOverlay High"}));
}

TEST_F(PointerDown, GoesUpToTheNearestReceiverWithTheHitObjectAsTarget) {
  engine::SceneObject& outer = Overlay("Outer", canvasObject);
  engine::SceneObject& frame = world.CreateObject("Frame", &outer);  // no receiver of its own
  // The search climbs from Icon past Frame to Outer, yet the event still names Icon as its target.
  Box("Icon", {540, 960}, {100, 100}, &frame);
  Press({540, 960});
  EXPECT_EQ(journal, (std::vector<std::string>{"Outer Icon"}));
}

TEST_F(PointerDown, ANearerButtonTakesThePressEvenWhenNotInteractable) {
  engine::SceneObject& popup = Overlay("Popup", canvasObject);
  Box("Backdrop", {540, 960}, {1080, 1920}, &popup);
  int clicks = 0;
  ClickBox("Close", {540, 960}, {200, 200}, clicks, &popup).SetInteractable(false);
  // The first tap hits Close, whose button ends the search without a click, so Popup hears
  // nothing. The second is outside Close's 440 to 640 and reaches the Backdrop, giving the single
  // entry.
  Tap({540, 960});
  Tap({100, 100});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"Popup Backdrop"}));
}

struct PassThroughCase {
  const char* name;
  void (*hide)(engine::SceneObject& top);  // makes the top element let the pointer through
};

class PointerPassesThrough : public PointerDown, public ::testing::WithParamInterface<PassThroughCase> {};

TEST_P(PointerPassesThrough, ToTheElementBelow) {
  Box("Below", {540, 960}, {400, 400}, &Overlay("BelowOverlay", canvasObject));
  engine::SceneObject& top = Box("Top", {540, 960}, {400, 400}, &Overlay("TopOverlay", canvasObject));
  // Top covers exactly the same area as Below and is drawn later, so without the hiding step the
  // entry would be for TopOverlay.
  GetParam().hide(top);
  Press({540, 960});
  EXPECT_EQ(journal, (std::vector<std::string>{"BelowOverlay Below"}));
}

// Some cases change the element itself, others its parent TopOverlay: a group's setting and a zero
// scale have to act on the children too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerPassesThrough,
    ::testing::Values(
        PassThroughCase{"NotAPointerTarget",
                        [](engine::SceneObject& o) { o.GetComponent<engine::Image>()->SetPointerTarget(false); }},
        PassThroughCase{
            "GroupDoesNotCatchThePointer",
            [](engine::SceneObject& o) { o.Parent()->AddComponent<engine::UIGroup>().SetCatchesPointer(false); }},
        PassThroughCase{"ObjectInactive", [](engine::SceneObject& o) { o.SetActive(false); }},
        PassThroughCase{"ParentScaledToZero",
                        [](engine::SceneObject& o) { o.Parent()->GetTransform().SetLocalScale(engine::Vec3(0.f)); }},
        PassThroughCase{"ImageDisabled",
                        [](engine::SceneObject& o) { o.GetComponent<engine::Image>()->SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerDown, AFullyTransparentGroupStillBlocksThePointer) {
  Box("Below", {540, 960}, {400, 400}, &Overlay("BelowOverlay", canvasObject));
  engine::SceneObject& fading = Overlay("Fading", canvasObject);
  // Alpha alone does not open a group to the pointer; SetCatchesPointer(false), used in the cases
  // above, does.
  fading.AddComponent<engine::UIGroup>().SetAlpha(0.f);
  Box("Top", {540, 960}, {400, 400}, &fading);
  Press({540, 960});
  EXPECT_EQ(journal, (std::vector<std::string>{"Fading Top"}));
}

}  // namespace
}  // namespace uitest
