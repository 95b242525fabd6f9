// The cheering figures at the truck: each starts once, 0.1 to 0.75 s after it appears, at its own speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "src/characters/WaitingFreePrisoner.h"
#include "src/core/InvokeHandler.h"
#include "tests/game/core/GameFixture.h"

namespace {

using Client::Scripts::WaitingFreePrisoner;

// Uses many figures at once because delay and speed are random: the tests look at the limits and
// the spread of the whole group.
class WaitingFreePrisonerTest : public gametest::GameFixture {
 protected:
  static constexpr int kFigures = 24;
  WaitingFreePrisonerTest() {
    // A fixed seed makes the draws repeatable; it has to come before the figures exist and draw
    // from it.
    engine::Random::Seed(3);
    world.CreateObject("Scheduler").AddComponent<InvokeHandler>();
    UseContent({{"figure.json", R"({"name": "Figure", "components": [{"type": "WaitingFreePrisoner", "_animator": "@Model:Animator"}],
        "children": [{"name": "Model", "components": [{"type": "Animator", "kind": "Prisoner"}]}]})"}});
    // The template is loaded once and instantiated for each figure, keeping only a pointer to the
    // animator.
    auto t = LoadTemplate("figure.json");
    for (int i = 0; i < kFigures; ++i)
      animators.push_back(engine::Instantiate(world, *t).FindChild("Model")->GetComponent<engine::Animator>());
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame: 0.08 s is 4.8 frames and runs as 5.
    for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) world.Frame(1.f / 60.f);
  }
  int Cheering() {
    return static_cast<int>(std::count_if(animators.begin(), animators.end(), [](engine::Animator* a) {
      return a->CurrentPose().clip == engine::Clip::Cheer;
    }));
  }
  std::vector<engine::Animator*> animators;
};

TEST_F(WaitingFreePrisonerTest, EachStartsCheeringOnceWithinItsDelayAtASpeedWithinThreeTenthsOfOne) {
  // Five frames are about 0.083 s, still before the shortest delay of 0.1 s.
  Seconds(0.08f);
  EXPECT_EQ(Cheering(), 0);
  // Now 23 frames, about 0.38 s, which falls inside the range of delays, so some cheer and others
  // wait.
  Seconds(0.3f);
  const int early = Cheering();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, kFigures) << "out of step with each other";
  // Brings the total to 47 frames, about 0.78 s, just past the longest delay of 0.75 s.
  Seconds(0.4f);
  EXPECT_EQ(Cheering(), kFigures);
  std::vector<float> speeds;
  for (auto* a : animators) speeds.push_back(a->PlaybackSpeed());
  for (float s : speeds) EXPECT_TRUE(s >= 0.7f && s <= 1.3f) << s;
  // The allowed range is 0.6 wide, and a spread above 0.2 rules out one speed shared by all.
  EXPECT_GT(*std::max_element(speeds.begin(), speeds.end()) - *std::min_element(speeds.begin(), speeds.end()), 0.2f);
  // Longer than any delay, so a repeated start would have drawn new speeds by now.
  Seconds(1.f);
  for (std::size_t i = 0; i < animators.size(); ++i) EXPECT_FLOAT_EQ(animators[i]->PlaybackSpeed(), speeds[i]) << "once";
}

}  // namespace
