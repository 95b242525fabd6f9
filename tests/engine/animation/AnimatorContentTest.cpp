/*
 * Loads templates through the content system to check that an Animator's kind and speed reach the
 * live component, and that a kind without a registered figure is refused at load time, before any
 * object is made.
 */
#include "engine/animation/Animator.h"
#include "tests/engine/animation/TestFigures.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;

namespace {

using AnimatorContent = contenttest::ContentFixture;

TEST_F(AnimatorContent, AnAnimatorComesFromContentWithItsKindAndSpeed) {
  const Template& t = Load({{"layers.json", R"({"Default": 0})"},
                            {"cart.json", R"({"name": "Cart",
                              "components": [{"type": "Animator", "kind": "Cart", "speed": 0.5}]})"}},
                           "cart.json");
  Animator* a = Instantiate(world_, t).GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetFigure(), &animtest::kCart);
  a->Fire(animtest::Go);
  for (int i = 0; i < 10; ++i) world_.Frame(0.1f);
  EXPECT_EQ(a->CurrentPose().clip, Clip::Travel);
  // That is 9 x 0.1 s x 0.5 = 0.45.
  EXPECT_NEAR(a->CurrentPose().stateTime, 0.45f, 1e-4f);  // nine frames at half speed after the one it began in
}

TEST_F(AnimatorContent, AKindNoFigureHasIsAContentErrorThatListsTheKinds) {
  Use({{"layers.json", R"({"Default": 0})"},
       {"wagon.json", R"({"name": "Wagon", "components": [{"type": "Animator", "kind": "Wagon"}]})"}});
  std::vector<ContentError> errors;
  // A refused template gives null and adds its reasons to `errors`.
  EXPECT_EQ(world_.Get<Content>().LoadTemplate("wagon.json", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  // A JSON pointer to the faulty value: the `kind` of the first component.
  EXPECT_EQ(errors[0].pointer, "/components/0/kind");
  EXPECT_NE(errors[0].message.find(R"("Walker", "Cart")"), std::string::npos) << errors[0].ToString();
}

}  // namespace
