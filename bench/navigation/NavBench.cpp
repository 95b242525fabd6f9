// Building a level's navigation data, and the agents' step on it.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"

namespace {

using engine::Vec3;

// A 40 x 60 floor with 150 walls 2.5 long on a 4-unit grid, turned and jittered at random.
engine::NavBuildInput Level() {
  engine::NavBuildInput input;
  // The floor is 0.2 thick and centred at y -0.1, so its top lies at y 0, where the 2-high walls
  // centred at y 1 begin.
  input.boxes.push_back({Vec3(0.f, -0.1f, 0.f), {1.f, 0.f, 0.f, 0.f}, Vec3(40.f, 0.2f, 60.f), true});
  std::mt19937 random(7);
  std::uniform_real_distribution<float> jitter(-0.5f, 0.5f), turn(0.f, 180.f);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 15; ++j) {
      // Before jitter the centres run from -18 to 18 in x and from -28 to 28 in z. Jitter moves
      // each by at most 0.5, so neighbours stay about 3 apart along an axis: walls 2.5 long cannot
      // touch at any turn, and none reaches past the floor's edge.
      const Vec3 centre(-18.f + 4.f * i + jitter(random), 1.f, -28.f + 4.f * j + jitter(random));
      input.boxes.push_back({centre, engine::EulerToQuat(Vec3(0.f, turn(random), 0.f)), Vec3(2.5f, 2.f, 0.3f), false});
    }
  return input;
}

void BM_BuildLevelWith150Walls(benchmark::State& state) {
  const engine::NavBuildInput input = Level();
  int polygons = 0;
  for (auto _ : state) {
    engine::NavBuildResult built = engine::BuildNavData(input);
    // A counter of -1 marks a build that returned no data. The input never changes, so the last
    // iteration's count stands for the run.
    polygons = built.data ? built.data->PolygonCount() : -1;
    benchmark::DoNotOptimize(built);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildLevelWith150Walls)->Unit(benchmark::kMillisecond);

// Agents walking between random points of the level; each picks a new one on arrival, or every frame.
void CrowdStep(benchmark::State& state, bool retargetEveryFrame) {
  engine::World world;
  engine::Navigation& nav = world.Get<engine::Navigation>();
  nav.AddData(engine::BuildNavData(Level()).data);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-19.f, 19.f), z(-29.f, 29.f);
  auto somewhere = [&] {
    // Draws again until NearestPoint finds something for the drawn point, so it relies on the
    // navigation data added above.
    for (;;)
      if (auto p = nav.NearestPoint(Vec3(x(random), 0.f, z(random)), 1.f)) return *p;
  };
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& o = world.CreateObject("agent");
    o.GetTransform().SetPosition(somewhere());
    agents.push_back(&o.AddComponent<engine::NavAgent>());
    agents.back()->SetDestination(somewhere());
  }
  // Two simulated seconds (120 steps of 1/60) pass untimed, so measuring starts with the agents
  // already under way.
  for (int i = 0; i < 120; ++i) nav.Step(1.f / 60.f);
  for (auto _ : state) {
    for (engine::NavAgent* agent : agents)
      if (retargetEveryFrame || !agent->HasPath()) agent->SetDestination(somewhere());
    nav.Step(1.f / 60.f);
  }
}
void BM_CrowdStep(benchmark::State& state) { CrowdStep(state, false); }
void BM_CrowdStepRetargetingEveryFrame(benchmark::State& state) { CrowdStep(state, true); }
BENCHMARK(BM_CrowdStep)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStepRetargetingEveryFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
