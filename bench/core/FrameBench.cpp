// A frame over many objects with one every-frame hook each.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
 public:
  void OnFrame() override { angle += GetWorld().GetTime().deltaTime; }
  float angle = 0.f;
};

void BM_FrameOverHookedObjects(benchmark::State& state) {
  engine::World world;
  const auto n = state.range(0);
  for (int i = 0; i < n; ++i) world.CreateObject("o").AddComponent<Spinner>();
  // One frame runs before the timing, so work done only on the first frame after the objects are
  // made stays out of the result.
  world.Frame(1.f / 60.f);
  for (auto _ : state) world.Frame(1.f / 60.f);
  // Each iteration runs `n` hooks; inverted, the rate is time per hook: 5 µs for 1000 hooks reads
  // as 5 ns.
  state.counters["ns_per_hook"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverHookedObjects)->Arg(1000);

}  // namespace
