// Edge markers: where a marker sits for a target off screen (or behind the camera), and that targets on screen
// have none.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/ui/TargetMarkers.h"

namespace {

using Client::Scripts::UI::TargetMarkers;
using engine::Vec2;
using engine::Vec3;

const Vec2 kScreen{1000.f, 2000.f};
const engine::Vec4 kInset{100.f, 100.f, 100.f, 300.f};  // left, bottom, right, top: the area is 100..900 x 100..1700

struct PlaceCase {
  const char* name;
  Vec3 target;  // screen pixels and depth
  std::optional<Vec2> position;
  Vec2 direction;
};

class MarkerPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MarkerPlace, AnOffScreenTargetIsMarkedAtTheEdgeOfTheInsetAreaTowardsIt) {
  const PlaceCase& c = GetParam();
  const auto placed = TargetMarkers::Place(c.target, kScreen, kInset);
  ASSERT_EQ(placed.has_value(), c.position.has_value());
  if (!placed) return;
  EXPECT_NEAR(placed->position.x, c.position->x, 1e-3f);
  EXPECT_NEAR(placed->position.y, c.position->y, 1e-3f);
  EXPECT_NEAR(placed->direction.x, c.direction.x, 1e-4f);
  EXPECT_NEAR(placed->direction.y, c.direction.y, 1e-4f);
}

const float kDiagonal = 1.f / std::sqrt(2.f);
INSTANTIATE_TEST_SUITE_P(
    Targets, MarkerPlace,
    ::testing::Values(PlaceCase{"OnScreen", {500.f, 900.f, 10.f}, std::nullopt, {}},
                      PlaceCase{"JustInside", {899.f, 1699.f, 10.f}, std::nullopt, {}},
                      PlaceCase{"Right", {3000.f, 900.f, 10.f}, Vec2{900.f, 900.f}, {1.f, 0.f}},
                      PlaceCase{"BelowTheBottom", {500.f, -500.f, 10.f}, Vec2{500.f, 100.f}, {0.f, -1.f}},
                      PlaceCase{"UnderTheHud", {500.f, 1800.f, 10.f}, Vec2{500.f, 1700.f}, {0.f, 1.f}},
                      PlaceCase{"PastTheCorner", {1500.f, 1900.f, 10.f}, Vec2{900.f, 1300.f}, {kDiagonal, kDiagonal}},
                      PlaceCase{"BehindTheCamera", {500.f, 1200.f, -5.f}, Vec2{500.f, 100.f}, {0.f, -1.f}},
                      PlaceCase{"BehindAndCentred", {500.f, 900.f, -5.f}, Vec2{500.f, 100.f}, {0.f, -1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
