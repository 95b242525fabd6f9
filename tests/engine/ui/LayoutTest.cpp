/*
 * Lays out elements with LayOut in a 1000 x 500 parent and compares the resulting boxes with
 * values worked out by hand. The parameterized cases vary one layout each against the same parent,
 * while the chained test feeds one LayOut result in as the next parent, which shows that scale
 * carries down.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"

namespace {

using engine::LayOut;
using engine::RectLayout;
using engine::UIBox;
using engine::UIFrame;
using engine::Vec2;

// A 1000 x 500 parent with its lower-left corner at (100, 200), at scale 1.
const UIFrame kParent{{100, 200}, {1, 1}, {{0, 0}, {1000, 500}}};

// In the cases below, layout lists the lower anchor, the upper anchor, the pivot and the size; box
// is a lower-left corner and a size in the parent's outer space.
struct LayoutCase {
  const char* name;
  RectLayout layout;
  Vec2 position, scale;
  UIBox box;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheElementInItsParent) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(LayOut(kParent, c.layout, c.position, c.scale).Box(), c.box);
}

// For CentredPoint the anchor is (600, 450), the position moves it to (610, 430), and half of 100
// x 40 comes off: (560, 410). Between spread anchors the size is added to the span: 1000 - 100 =
// 900. A negative width becomes 0 before the pivot is applied, so x stays 600 instead of 605.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"StretchedByDefault", {}, {0, 0}, {1, 1}, {{100, 200}, {1000, 500}}},
        LayoutCase{"StretchedWithInsets",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -50}},
                   {0, 0},
                   {1, 1},
                   {{150, 225}, {900, 450}}},
        LayoutCase{"CentredPoint",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}},
                   {10, -20},
                   {1, 1},
                   {{560, 410}, {100, 40}}},
        LayoutCase{"PivotAtLowerLeft",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}},
                   {0, 0},
                   {1, 1},
                   {{600, 450}, {100, 40}}},
        LayoutCase{
            "ScaledAboutPivot", {{1, 0}, {1, 0}, {1, 0}, {100, 40}}, {0, 0}, {0.5f, 2.f}, {{1050, 200}, {50, 80}}},
        LayoutCase{"BottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}}, {0, 20}, {1, 1}, {{100, 220}, {1000, 60}}},
        LayoutCase{"NegativeSizeIsEmpty",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-10, 30}},
                   {0, 0},
                   {1, 1},
                   {{600, 435}, {0, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutChain, ParentScaleAppliesToChildOffsetsAndSizes) {
  const UIFrame parent = LayOut(kParent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}}, {0, 0}, {2, 2});
  // The parent's upper right is (800, 650). Its scale of 2 turns the offset into -20 and the size
  // into 100, so the child's corner is 800 - 20 - 100 = 680 and 650 - 20 - 100 = 530.
  const UIFrame child = LayOut(parent, {{1, 1}, {1, 1}, {1, 1}, {50, 50}}, {-10, -10}, {1, 1});
  // Parent spans (400, 250)-(800, 650); the child's corner sits 2 x 10 inside its upper right.
  EXPECT_EQ(parent.Box(), (UIBox{{400, 250}, {400, 400}}));
  EXPECT_EQ(child.Box(), (UIBox{{680, 530}, {100, 100}}));
}

}  // namespace
