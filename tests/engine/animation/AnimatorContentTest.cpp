/*
 * Loads a truck from JSON, instantiates it and checks that the component's settings arrive: the
 * kind through its enum value and a trigger it knows, the speed through the state time reached in
 * ten frames.
 */
#include "engine/animation/Animator.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;

namespace {

using AnimatorContent = contenttest::ContentFixture;

TEST_F(AnimatorContent, AnAnimatorComesFromContentWithItsKindAndSpeed) {
  const Template& t = Load({{"layers.json", R"({"Default": 0})"},
                            {"truck.json", R"({"name": "Truck",
                              "components": [{"type": "Animator", "kind": "Vehicle", "speed": 0.5}]})"}},
                           "truck.json");
  Animator* a = Instantiate(world_, t).GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // The kind is text in the content and must arrive as the matching enum value.
  EXPECT_EQ(a->Kind(), FigureKind::Vehicle);
  EXPECT_TRUE(a->Knows(Animator::Id("Drive")));
  a->Fire(Animator::Id("Drive"));
  for (int i = 0; i < 10; ++i) world_.Frame(0.1f);
  EXPECT_EQ(a->CurrentPose().state, PoseState::Drive);
  EXPECT_NEAR(a->CurrentPose().stateTime, 0.45f, 1e-4f);  // nine frames at half speed after the one it began in
}

}  // namespace
