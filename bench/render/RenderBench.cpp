// Frames of a level-sized scene in a 540x960 and in a 1080x1920 window: a floor and walls in the shipped materials,
// pillars, forty walking figures of the shipped content (thirty prisoners, ten guards, each a dozen posed bones and
// some thirty parts), markers, and six see-through vision cones whose meshes are rebuilt every frame, under a small
// HUD, without and with particle effects on screen; the posing of those forty figures alone; and the particle step,
// idle and busy. Needs a display (run it under xvfb-run or with SDL_VIDEODRIVER=offscreen); bench/render/measure
// runs it with the start-up measurement.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/animation/Animator.h"
#include "engine/camera/MainCamera.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleMarker.h"
#include "engine/input/Pointer.h"
#include "engine/particles/Particles.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "tests/support/HeapWatch.h"

namespace {

using namespace engine;

Asset<Material> MakeMaterial(Vec4 color, bool transparent = false) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->transparent = transparent;
  return {"", m};
}

SceneObject& AddShape(World& world, const char* name, MeshShape shape, Vec3 at, Vec3 scale, const Asset<Material>& m,
                      SceneObject* parent = nullptr) {
  SceneObject& o = world.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(scale);
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetShape(shape);
  r.SetMaterials({m});
  return o;
}

// A fan of `rays` rays whose lengths wobble with `t`, as a vision cone that stops at walls.
Mesh Cone(int rays, float t, float phase) {
  Mesh m;
  m.vertices.reserve(rays + 2);
  m.vertices.emplace_back(0.f, 0.05f, 0.f);
  const float half = std::numbers::pi_v<float> / 4.f;
  for (int i = 0; i <= rays; ++i) {
    const float a = -half + 2.f * half * i / rays;
    const float length = 5.f + 0.8f * std::sin(3.f * a + t * 2.f + phase);
    m.vertices.emplace_back(length * std::sin(a), 0.05f, length * std::cos(a));
  }
  for (int i = 0; i < rays; ++i) m.triangles.insert(m.triangles.end(), {0u, std::uint32_t(i + 1), std::uint32_t(i + 2)});
  m.ComputeNormals();
  return m;
}

Asset<Material> ShippedMaterial(World& world, const std::string& path) {
  std::vector<ContentError> errors;
  auto m = world.Get<Content>().Load<Material>(path, errors);
  ENGINE_ASSERT(m && errors.empty(), "the shipped materials load");
  return {path, m};
}

// Forty figures of the shipped templates walking in place at a follower's 3.5 m/s; returns how many parts they
// show.
int AddFigures(World& world) {
  Content& content = world.Get<Content>();
  std::vector<ContentError> errors;
  const auto prisoner = content.LoadTemplate("templates/figure_prisoner.json", errors);
  const auto guard = content.LoadTemplate("templates/figure_guard.json", errors);
  ENGINE_ASSERT(prisoner && guard && errors.empty(), "the shipped figures load");
  int parts = 0;
  for (int i = 0; i < 40; ++i) {
    SceneObject& figure = Instantiate(world, i % 4 ? *prisoner : *guard);
    figure.GetTransform().SetLocalPosition({-13.f + (i % 10) * 2.9f, 0.f, -11.f + (i / 10) * 6.f});
    figure.GetComponent<Animator>()->SetNumber(Animator::Id("Speed"), 3.5f);
    parts += static_cast<int>(figure.GetComponentsInChildren<MeshRenderer>().size());
  }
  return parts;
}

struct Level {
  std::vector<MeshFilter*> cones;
  int objects = 0;
};

Level BuildLevel(World& world) {
  Level level;
  const auto floor = ShippedMaterial(world, "materials/floor.json");
  const auto wall = ShippedMaterial(world, "materials/wall.json");
  auto body = MakeMaterial({0.95f, 0.55f, 0.15f, 1.f});
  auto guard = MakeMaterial({0.15f, 0.2f, 0.45f, 1.f});
  auto cone = MakeMaterial({1.f, 1.f, 0.6f, 0.35f}, true);

  SceneObject& camera = world.CreateObject("Camera");
  camera.GetTransform().SetLocalPosition({0.f, 16.f, -14.f});
  camera.GetTransform().SetLocalEuler({48.f, 0.f, 0.f});
  camera.AddComponent<MainCamera>();
  AddShape(world, "Floor", MeshShape::Plane, {0.f, 0.f, 0.f}, {30.f, 1.f, 40.f}, floor);
  level.objects = 2;

  // 170 wall pieces and 30 pillars on a grid.
  for (int i = 0; i < 170; ++i, ++level.objects)
    AddShape(world, "Wall", MeshShape::Box, {-14.f + (i % 20) * 1.5f, 1.f, -12.f + (i / 20) * 3.f}, {1.4f, 2.f, 0.3f}, wall);
  for (int i = 0; i < 30; ++i, ++level.objects)
    AddShape(world, "Pillar", MeshShape::Cylinder, {-12.f + (i % 10) * 2.6f, 1.f, -10.5f + (i / 10) * 9.f},
             {0.5f, 1.f, 0.5f}, wall);
  level.objects += AddFigures(world);
  // 6 guards' vision cones and 12 markers.
  for (int i = 0; i < 6; ++i, ++level.objects) {
    SceneObject& o = world.CreateObject("Cone");
    o.GetTransform().SetLocalPosition({-10.f + i * 4.f, 0.f, -6.f + (i % 2) * 10.f});
    o.GetTransform().SetLocalEuler({0.f, i * 60.f, 0.f});
    level.cones.push_back(&o.AddComponent<MeshFilter>());
    o.AddComponent<MeshRenderer>().SetMaterials({cone});
  }
  for (int i = 0; i < 12; ++i, ++level.objects)
    world.CreateObject("Marker").AddComponent<ParticleMarker>().radius = 0.8f;

  // The HUD: a canvas with a few images and labels.
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    SceneObject& o = world.CreateObject("Icon", &canvas);
    auto& rect = o.AddComponent<UIRect>();
    rect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect.SetSize({120.f, 120.f});
    rect.SetAnchoredPosition({100.f + i * 150.f, -100.f});
    o.AddComponent<Image>().SetFillAmount(0.3f + 0.1f * i);
  }
  SceneObject& label = world.CreateObject("Timer", &canvas);
  label.AddComponent<UIRect>().SetSize({600.f, 120.f});
  label.AddComponent<Label>().SetText("0:30");
  return level;
}

void RebuildCones(Level& level, float t) {
  for (std::size_t i = 0; i < level.cones.size(); ++i) level.cones[i]->SetMesh(Cone(40, t, static_cast<float>(i)));
}

// Effects as busy as play gets: a burst somewhere on the floor every quarter second, a plume of dust and a fall of
// confetti going all the time; some 500 particles alive.
void KeepEffectsGoing(World& world, int frame) {
  Particles& particles = world.Get<Particles>();
  if (frame % 15 == 0) {
    BurstSettings burst{.count = 40, .spread = 90.f, .speed = {3.f, 6.f}, .gravity = 8.f, .lifetime = {0.6f, 1.f}};
    particles.Burst(burst, {-10.f + (frame / 15 % 8) * 3.f, 1.f, -4.f + (frame / 15 % 3) * 4.f});
  }
  if (frame % 120 == 0) {
    const BurstSettings dust{.speed = {0.5f, 1.5f}, .area = {0.8f, 0.f, 0.8f}, .gravity = -0.3f,
                             .lifetime = {0.8f, 1.4f}, .sizeStart = {0.4f, 0.7f}, .sizeEnd = 3.f};
    particles.Stream(dust, {.perSecond = 60.f, .seconds = 2.f}, Vec3(6.f, 0.2f, 4.f));
    const BurstSettings flake{.direction = {0.f, -1.f, 0.f}, .spread = 20.f, .speed = {2.5f, 3.5f},
                              .area = {8.f, 0.3f, 2.f}, .gravity = 0.3f, .lifetime = {3.f, 3.5f},
                              .sizeStart = {0.14f, 0.22f}, .sizeEnd = 1.f, .hueSpread = 1.f,
                              .spin = {200.f, 600.f}, .shape = ParticleShape::Square};
    particles.Stream(flake, {.perSecond = 80.f, .seconds = 2.f}, Vec3(0.f, 8.f, 0.f));
  }
}

std::unique_ptr<Display> OpenDisplay(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  auto display = Display::Open({"render bench", width, height, false, false});
  if (!display) {
    state.SkipWithError(display.GetStatus().ToString().c_str());
    return nullptr;
  }
  return std::move(*display);
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * (v.size() - 1))];
}

void BM_LevelFrame(benchmark::State& state) {
  const bool effects = state.range(2) != 0;
  auto display = OpenDisplay(state);
  if (!display) return;
  double frameMs = 0.0;
  {
    World world;
    world.Get<Content>().SetRoot(CELLBREAK_CONTENT_DIR);
    world.Get<Pointer>().SetScreenSize(display->PixelSize());
    if (const Status attached = world.Get<Renderer>().Attach(*display); !attached) {
      state.SkipWithError(attached.ToString().c_str());
      return;
    }
    Level level = BuildLevel(world);
    int frame = 0;
    for (; frame < 30; ++frame) {  // warm up: shaders compiled, buffers grown, text set
      if (effects) KeepEffectsGoing(world, frame);
      RebuildCones(level, frame / 60.f);
      world.Frame(1.f / 60.f);
      display->Present();
    }
    std::vector<double> times;
    times.reserve(100000);
    long counted = 0;
    float t = 0.5f;
    std::size_t particles = 0;
    for (auto _ : state) {
      if (effects) KeepEffectsGoing(world, frame++);
      particles += world.Get<Particles>().Alive().size();
      RebuildCones(level, t += 1.f / 60.f);
      const auto start = std::chrono::steady_clock::now();
      // Only this thread's allocations count: the GL driver's threads are its own business.
      counted += testsupport::AllocationsDuring([&] {
        world.Frame(1.f / 60.f);
        display->Present();
        display->Finish();
      });
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const RenderStats& s = world.Get<Renderer>().LastStats();
    state.counters["objects"] = level.objects;
    state.counters["draws"] = s.opaque + s.transparent + s.shadows + s.uiItems + (s.particles > 0 ? 1 : 0);
    state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(times.size());
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(times.size());
    frameMs = Percentile(times, 0.5);
  }
  benchmark::DoNotOptimize(frameMs);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"width", "height", "effects"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The simulation frame of the forty figures without drawing: their animators step and pose every bone.
void BM_PoseFigures(benchmark::State& state) {
  World world;
  world.Get<Content>().SetRoot(CELLBREAK_CONTENT_DIR);
  AddFigures(world);
  for (int i = 0; i < 30; ++i) world.Frame(1.f / 60.f);
  long counted = 0, frames = 0;
  for (auto _ : state) {
    counted += testsupport::AllocationsDuring([&] { world.Frame(1.f / 60.f); });
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(frames);
}
BENCHMARK(BM_PoseFigures)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One particle step with nothing alive, and with a thousand particles in flight.
void BM_ParticleStep(benchmark::State& state) {
  World world;
  Particles& particles = world.Get<Particles>();
  const BurstSettings lasting{.count = static_cast<int>(state.range(0)), .lifetime = {1e9f, 1e9f}};
  particles.Burst(lasting, Vec3(0.f));
  world.GetTime().deltaTime = 1.f / 60.f;
  for (auto _ : state) particles.RunStage(Stage::Animators);
  state.counters["alive"] = static_cast<double>(particles.Alive().size());
}
BENCHMARK(BM_ParticleStep)->ArgName("alive")->Arg(0)->Arg(1000)->Unit(benchmark::kNanosecond);

}  // namespace
