// A scenery figure runs in place at 0.3 speed and strikes every 5 to 14 seconds of game time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "src/characters/DummyRunner.h"
#include "tests/game/core/GameFixture.h"

namespace chartest {
namespace {

using Client::Scripts::DummyRunner;

constexpr float kFrame = 1.f / 60.f;

// Notes the game time of each strike in the physics step that fires it (it runs after the runner, made
// later), and takes the trigger back.
class StrikeWatch : public engine::Component {
  ENGINE_COMPONENT(StrikeWatch)
 public:
  engine::Animator* animator = nullptr;
  std::vector<double> strikes;
  void OnPhysicsStep() override {
    if (!animator->Flag(DummyRunner::Attack)) return;
    strikes.push_back(GetWorld().GetTime().time);
    animator->ClearFire(DummyRunner::Attack);
  }
};

class Runner : public gametest::GameFixture, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Runner, StrikesFirst5To14SecondsAfterItsCreationAndThenEvery5To14Seconds) {
  engine::Random::Seed(GetParam());
  UseContent({{"runner.json", R"({"name": "Runner", "components": [{"type": "Animator", "kind": "Prisoner"},
      {"type": "DummyRunner", "_animator": "@:Animator"}]})"}});
  for (int i = 0; i < 200; ++i) world.Frame(kFrame);
  auto figure = LoadTemplate("runner.json");
  ASSERT_TRUE(figure);
  const double created = world.GetTime().time;
  auto* animator = engine::Instantiate(world, *figure).GetComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(animator->PlaybackSpeed(), 0.3f);
  EXPECT_EQ(animator->Number(DummyRunner::Speed), 1.f);
  auto& watch = world.CreateObject("Watch").AddComponent<StrikeWatch>();
  watch.animator = animator;

  for (int i = 0; i < 300 * 60; ++i) world.Frame(kFrame);
  ASSERT_GE(watch.strikes.size(), 20u);
  double last = created;
  for (double strike : watch.strikes) {
    EXPECT_GT(strike - last, 5.0);
    EXPECT_LT(strike - last, 15.0);
    last = strike;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Runner, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace chartest
