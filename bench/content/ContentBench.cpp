// Instantiate of a 200-object template, and loading and validating the whole content folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"

namespace {

namespace fs = std::filesystem;

// The component the crowd is filled with. Its four fields are of different kinds, a number, a
// vector, a layer mask and an object reference, so instantiating covers more than plain numbers.
class Mover : public engine::Component {
  ENGINE_COMPONENT(Mover)
 public:
  float speed = 0.f;
  engine::Vec3 offset{0.f};
  engine::LayerMask mask;
  engine::Ref<engine::SceneObject> target;
  // The names given here are the keys CrowdTemplate writes; a field renamed in one place must be
  // renamed in the other.
  void Fields(engine::FieldVisitor& v) override {
    v("speed", speed);
    v("offset", offset);
    v("mask", mask);
    v("target", target);
  }
};
ENGINE_REGISTER_COMPONENT(Mover);

constexpr int kGroups = 10;
constexpr int kPerGroup = 19;  // with the groups and the root: 201 objects

// A root with ten groups of nineteen objects; every object has a Mover pointing back at its group, and every
// other one a box renderer with a material.
std::string CrowdTemplate() {
  std::string groups;
  for (int g = 0; g < kGroups; ++g) {
    std::string children;
    for (int i = 0; i < kPerGroup; ++i) {
      // The comma goes before every item but the first, which keeps the JSON valid. Object names
      // repeat from group to group, but group names do not, so "@g3" means one object. Odd `i` get
      // the renderer: 9 of 19 in a group, 90 in all.
      children += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
                  R"(", "position": [1, 0, 2], "rotation": [0, 30, 0], "components": [{"type": "Mover", "speed": 2,
                   "offset": [0, 1, 0], "mask": ["Wall"], "target": "@g)" + std::to_string(g) + R"("})" +
                  (i % 2 ? R"(, {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/wall.json"]})" : "") +
                  "]}";
    }
    groups += std::string(g ? "," : "") + R"({"name": "g)" + std::to_string(g) + R"(", "children": [)" + children + "]}";
  }
  return R"({"name": "Crowd", "children": [)" + groups + "]}";
}

// Writes a small content folder, loads the template once outside the timing, then times one
// Instantiate per iteration.
void Instantiate200(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "cellbreak-bench-content";
  fs::create_directories(root / "materials");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the template is loaded. The layer "Wall" and the material are here because the crowd
  // names them.
  std::ofstream(root / "layers.json") << R"({"Default": 0, "Wall": 9})";
  std::ofstream(root / "materials/wall.json") << R"({"color": [0.5, 0.5, 0.5, 1]})";
  std::ofstream(root / "crowd.json") << CrowdTemplate();

  engine::World world;
  auto& content = world.Get<engine::Content>();
  content.SetRoot(root);
  std::vector<engine::ContentError> errors;
  auto tmpl = content.LoadTemplate("crowd.json", errors);
  if (!tmpl) {
    // The load can fail with an empty list, so front() is reached only when there is an error to
    // show.
    state.SkipWithError((errors.empty() ? std::string("crowd.json did not load") : errors.front().ToString()).c_str());
    return;
  }
  const auto objects = static_cast<std::int64_t>(tmpl->Objects().size());
  for (auto _ : state) {
    engine::SceneObject& copy = engine::Instantiate(world, *tmpl);
    benchmark::DoNotOptimize(&copy);
    // Clearing away is left out of the time: the copy is destroyed and a frame of no length run
    // before the clock resumes, so that copies do not pile up over the iterations.
    state.PauseTiming();
    world.Destroy(copy);
    world.Frame(0.f);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  // A rate turned upside down: the objects of all iterations over the time, inverted, gives
  // seconds per object. 1000 iterations of 201 objects count as 201000.
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(objects * state.iterations()), benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
  fs::remove_all(root);
}
BENCHMARK(Instantiate200)->Unit(benchmark::kMicrosecond);

// Makes a new world in each iteration, so no content loaded by one pass can serve the next;
// building and tearing down the world is part of the time.
void CheckContentFolder(benchmark::State& state) {
  std::size_t errors = 0;
  for (auto _ : state) {
    engine::World world;
    auto& content = world.Get<engine::Content>();
    content.SetRoot(CELLBREAK_CONTENT_DIR);
    errors = content.CheckAll().size();
  }
  std::size_t files = 0;
  // Counted after the loop, so that walking the folder is not timed; each comparison adds 1 or 0.
  for (auto& e : fs::recursive_directory_iterator(CELLBREAK_CONTENT_DIR)) files += e.path().extension() == ".json";
  state.counters["files"] = static_cast<double>(files);
  state.counters["errors"] = static_cast<double>(errors);
}
BENCHMARK(CheckContentFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
