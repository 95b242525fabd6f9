/*
 * Checks how alpha travels from groups and visuals into the draw list, and what decides whether a
 * visual is listed or drawn at all. The tests build small trees under the fixture's canvas and
 * call Refresh before reading the draw list. Transparency and absence are kept apart: an element
 * with no alpha left stays in the list, while an inactive, disabled or canvasless one drops out.
 */
#include <cmath>

#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

TEST_F(UITest, AlphaMultipliesDownTheGroupsAndIgnoresDisabledOnes) {
  engine::SceneObject& outer = world.CreateObject("Outer", &canvasObject);
  outer.AddComponent<engine::UIGroup>().SetAlpha(0.5f);
  engine::SceneObject& inner = world.CreateObject("Inner", &outer);
  inner.AddComponent<engine::UIGroup>().SetAlpha(0.5f);
  auto& off = inner.AddComponent<engine::UIGroup>();  // a second group on the object, switched off
  off.SetAlpha(0.f);
  off.SetEnabled(false);
  auto& image = world.CreateObject("Image", &inner).AddComponent<engine::Image>();
  image.SetColor({1, 0, 0, 0.8f});

  // 0.5 * 0.5 * 0.8 = 0.2. If the disabled group counted, its zero would wipe out the product.
  EXPECT_FLOAT_EQ(ui.EffectiveAlpha(image), 0.2f);
  ui.Refresh();
  ASSERT_EQ(ui.DrawList().size(), 1u);
  EXPECT_FLOAT_EQ(ui.DrawList()[0].alpha, 0.2f);
  EXPECT_TRUE(ui.IsDrawn(image));
}

TEST_F(UITest, AlphasAndFillAmountsStayWithinZeroToOne) {
  // What an overshooting ease or a share of nothing (0 / 0) hands over.
  const struct {
    float set;
    float read;
  } cases[] = {{0.25f, 0.25f}, {1.1f, 1.f}, {-0.1f, 0.f}, {std::nanf(""), 0.f}};
  // NaN needs its own row because it fails every ordered comparison, so a plain clamp can let it
  // through; here it has to read as 0.
  engine::SceneObject& panel = world.CreateObject("Panel", &canvasObject);
  auto& group = panel.AddComponent<engine::UIGroup>();
  auto& image = world.CreateObject("Image", &panel).AddComponent<engine::Image>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    group.SetAlpha(c.set);
    image.SetAlpha(c.set);
    image.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(group.Alpha(), c.read);
    EXPECT_FLOAT_EQ(image.Alpha(), c.read);
    EXPECT_FLOAT_EQ(image.Color().a, c.read);
    EXPECT_FLOAT_EQ(image.FillAmount(), c.read);
    // The colour is a second way to set alpha and must be limited as well. The group goes back to
    // 1 so that the effective alpha is the image's alone.
    image.SetColor({1, 1, 1, c.set});
    group.SetAlpha(1.f);
    EXPECT_FLOAT_EQ(ui.EffectiveAlpha(image), c.read);
  }
}

struct DrawnCase {
  const char* name;
  // Runs after the tree is built and before anything is asked of the UI. The panel passed as group
  // carries a UIGroup and is a child of the canvas object; the cases dereference both without a
  // check.
  void (*change)(engine::SceneObject& group, engine::Image& image);
  bool drawn;
  bool listed;  // in the draw list (transparent visuals are: they still take the pointer)
};

class Drawn : public UITest, public ::testing::WithParamInterface<DrawnCase> {};

TEST_P(Drawn, OnlyActiveEnabledVisibleVisualsUnderACanvas) {
  engine::SceneObject& panel = world.CreateObject("Panel", &canvasObject);
  panel.AddComponent<engine::UIGroup>();
  auto& image = world.CreateObject("Image", &panel).AddComponent<engine::Image>();
  GetParam().change(panel, image);
  // Asked before Refresh, so the answer must not depend on the caller having refreshed.
  EXPECT_EQ(ui.IsDrawn(image), GetParam().drawn);
  ui.Refresh();
  EXPECT_EQ(ui.DrawList().size(), GetParam().listed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drawn,
    ::testing::Values(
        DrawnCase{"Plain", [](engine::SceneObject&, engine::Image&) {}, true, true},
        DrawnCase{"GroupTransparent",
                  [](engine::SceneObject& g, engine::Image&) { g.GetComponent<engine::UIGroup>()->SetAlpha(0.f); },
                  false, true},
        DrawnCase{"PanelInactive", [](engine::SceneObject& g, engine::Image&) { g.SetActive(false); }, false, false},
        DrawnCase{"ImageDisabled", [](engine::SceneObject&, engine::Image& i) { i.SetEnabled(false); }, false, false},
        DrawnCase{"CanvasDisabled",
                  [](engine::SceneObject& g, engine::Image&) {
                    g.Parent()->GetComponent<engine::Canvas>()->SetEnabled(false);
                  },
                  false, false},
        DrawnCase{"MovedOutOfTheCanvas", [](engine::SceneObject& g, engine::Image&) { g.SetParent(nullptr); }, false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, DrawListGoesParentsFirstThenChildrenInOrder) {
  engine::SceneObject& a = Box("A", {100, 100}, {10, 10});
  Box("A1", {0, 0}, {10, 10}, &a);
  Box("A2", {0, 0}, {10, 10}, &a);
  Box("B", {100, 100}, {10, 10});
  ui.Refresh();
  std::vector<std::string> order;
  for (auto& item : ui.DrawList()) order.push_back(item.visual->Owner().Name());
  // The walk is depth first: all of A's children come before its sibling B. Going level by level
  // would give A, B, A1, A2.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "A2", "B"}));
}

}  // namespace
}  // namespace uitest
