// Publication, pruning, the scheduler pass and the pool's round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "src/core/BaseEntity.h"
#include "src/core/InvokeHandler.h"
#include "src/core/Pool.h"
#include "src/core/UniEvent.h"
#include "tests/support/TempDir.h"

namespace {

// A poolable copy with nothing to prepare.
class Spark : public Client::Scripts::BaseEntity {
  // The same name stands as the component type in the spark.json that the pool benchmark writes;
  // the two must change together.
  ENGINE_COMPONENT(BenchSpark)
};
ENGINE_REGISTER_COMPONENT(Spark);

class Listener : public engine::Component {
 public:
  void Add(int n) { total += n; }
  long total = 0;
};

// Shared by both publish benchmarks, so each clears the subscribers first; otherwise listeners
// left by an earlier run would be counted in its time.
EventSystem::UniEvent<int> channel{"Bench.Channel"};

void BM_PublishTo100Listeners(benchmark::State& state) {
  engine::World world;
  channel.ClearSubs();
  std::vector<Listener*> listeners;
  for (int i = 0; i < 100; ++i) {
    listeners.push_back(&world.CreateObject("l").AddComponent<Listener>());
    channel.Sub(listeners.back(), &Listener::Add);
  }
  for (auto _ : state) channel.Pub(1);
  benchmark::DoNotOptimize(listeners.front()->total);
  // The rate multiplies 100 by the iterations and divides by the time, and kInvert turns that into
  // time per handler: a publish of 1 microsecond shows as 10 ns.
  state.counters["ns_per_handler"] =
      benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PublishTo100Listeners);

// Each iteration subscribes 10000 listeners afresh and destroys their objects with the clock
// stopped, so that the one timed publish is the first to meet them.
void BM_PublishPruning10000(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    state.PauseTiming();
    channel.ClearSubs();
    for (int i = 0; i < 10000; ++i) {
      engine::SceneObject& o = world.CreateObject("l");
      channel.Sub(&o.AddComponent<Listener>(), &Listener::Add);
      world.Destroy(o);
    }
    // The frame runs while the clock is stopped, so what the world does about the destroyed
    // objects stays out of the measurement.
    world.Frame(0.f);
    state.ResumeTiming();
    channel.Pub(1);
  }
  state.counters["ns_per_pruned"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PublishPruning10000)->Unit(benchmark::kMicrosecond);

void BM_SchedulerPass1000Queued10Due(benchmark::State& state) {
  engine::World world;
  Listener& owner = world.CreateObject("owner").AddComponent<Listener>();
  // The cancel is followed by a pass so that anything it leaves to OnCycle is done before the
  // timed loop.
  InvokeHandler::CancelInvokes(&owner.Owner());
  InvokeHandler::OnCycle();
  int runs = 0;
  for (int i = 0; i < 990; ++i) InvokeHandler::Invoke([] {}, 1e9, &owner.Owner());
  for (int i = 0; i < 10; ++i) InvokeHandler::InvokeRepeat([&runs] { ++runs; }, 0.0, 0, &owner.Owner());
  for (auto _ : state) InvokeHandler::OnCycle();
  benchmark::DoNotOptimize(runs);
  // The repeating callbacks hold a reference to the local runs, so they must be cancelled before
  // this function returns.
  InvokeHandler::CancelInvokes(&owner.Owner());
  InvokeHandler::OnCycle();
}
BENCHMARK(BM_SchedulerPass1000Queued10Due);

void BM_PoolGetTakeRoundTrip(benchmark::State& state) {
  const testsupport::TempDir temp;
  const std::filesystem::path& root = temp.Path();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // LoadTemplate reads it.
  std::ofstream(root / "spark.json") << R"({"name": "Spark", "components": [{"type": "BenchSpark"}]})";
  {
    // The inner block destroys the world before the temporary folder its content root points to.
    engine::World world;
    auto& content = world.Get<engine::Content>();
    content.SetRoot(root);
    std::vector<engine::ContentError> errors;
    const Pool::TemplatePtr spark = content.LoadTemplate("spark.json", errors);
    if (!spark) {
      state.SkipWithError("spark.json did not load");
    } else {
      for (auto _ : state) {
        // Each copy goes back before the next is asked for, so the loop holds one copy at a time.
        Spark* copy = Pool::Get<Spark>({1.f, 0.f, 0.f}, spark);
        copy->MoveToPool();
      }
    }
  }
}
BENCHMARK(BM_PoolGetTakeRoundTrip);

}  // namespace
