// Vision cones rebuilt and looking for the lead in a level of 150 walls: one default cone (10 degrees, 3 rays per
// degree), and ten wide cones (60 degrees, length 6) as one frame's work. Counts allocations per rebuild.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/JsonText.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "src/guards/ViewportGenerator.h"
#include "tests/support/HeapWatch.h"
#include "tests/support/TempDir.h"

namespace {

using bench::Vec;

// A 40 x 60 floor with 150 walls of assorted sizes and headings, a lead in the middle, and `guards` cones on a
// ring of radius `ring` around him looking inwards, so that their rays end at walls and on him.
std::string LevelJson(int guards, float ring, const std::string& cone) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-20.f, 20.f), z(-30.f, 30.f), len(1.f, 6.f), yaw(0.f, 180.f);
  std::string children = R"({"name": "Floor", "layer": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 60],
      "components": [{"type": "BoxCollider"}]},
    {"name": "Lead", "layer": "Player", "position": [0, 0, 0], "components": [{"type": "BasePlayer", "IsLead": true},
      {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.6, "height": 2}]})";
  for (int i = 0; i < 150; ++i)
    children += R"(, {"name": "Wall", "layer": "Wall", "position": )" + Vec(x(rng), 1.f, z(rng)) +
                R"(, "rotation": )" + Vec(0.f, yaw(rng), 0.f) + R"(, "scale": )" + Vec(0.3f, 2.f, len(rng)) +
                R"(, "components": [{"type": "BoxCollider"}]})";
  for (int i = 0; i < guards; ++i) {
    const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(guards);
    const std::string name = "Cone" + std::to_string(i);
    children += R"(, {"name": ")" + name + R"(", "position": )" + Vec(ring * std::sin(a), 0.2f, ring * std::cos(a)) +
                R"(, "rotation": )" + Vec(0.f, a * 57.2958f + 180.f, 0.f) + R"(, "components": [
        {"type": "ViewportGenerator", "vpMesh": "@)" + name + R"(:MeshRenderer", "_targetLayers": ["Wall", "Player"],
         "_enemyLayers": ["Player"])" + cone + R"(}, {"type": "MeshFilter"}, {"type": "MeshRenderer"}]})";
  }
  return R"({"name": "Level", "children": [)" + children + "]}";
}

class ConeLevel {
 public:
  ConeLevel(int guards, float ring, const std::string& cone) {
    std::ofstream(root_ / "layers.json") << R"({"Default": 0, "Floor": 8, "Wall": 9, "Player": 10})";
    std::ofstream(root_ / "level.json") << LevelJson(guards, ring, cone);
    auto& content = world.Get<engine::Content>();
    content.SetRoot(root_);
    std::vector<engine::ContentError> errors;
    auto level = content.LoadTemplate("level.json", errors);
    if (!level || !errors.empty()) std::abort();
    engine::Instantiate(world, *level);
    for (int i = 0; i < 3; ++i) world.Frame(1.f / 60.f);
    for (ViewportGenerator* c : world.Find("Level")->GetComponentsInChildren<ViewportGenerator>()) cones.push_back(c);
  }
  // Rebuilds every cone once.
  void Frame() {
    for (ViewportGenerator* c : cones) c->Generate();
  }

  engine::World world;
  std::vector<ViewportGenerator*> cones;

 private:
  testsupport::TempDir temp_;
  std::filesystem::path root_ = temp_.Path();
};

void Measure(benchmark::State& state, ConeLevel& level) {
  long allocations = 0;
  for (auto _ : state) {
    allocations += testsupport::AllocationsDuring([&] { level.Frame(); });
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Arg 1: the lead fills the cone, every ray ends on his capsule; arg 0: he stands out of reach.
void BM_DefaultConeIn150Walls(benchmark::State& state) {
  ConeLevel level(1, state.range(0) ? 1.5f : 10.f, "");
  Measure(state, level);
}
BENCHMARK(BM_DefaultConeIn150Walls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TenWideConesIn150Walls(benchmark::State& state) {
  ConeLevel level(10, 4.f, R"(, "angle": 60, "length": 6)");
  Measure(state, level);
}
BENCHMARK(BM_TenWideConesIn150Walls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
