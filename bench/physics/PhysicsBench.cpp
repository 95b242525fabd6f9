// Ray casts into a level, the pose sync behind queries, and a step full of triggers and moving kinematic bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Vec3;

// A 40 m × 60 m floor and 199 walls of assorted sizes and headings under a level root; a few are triggers.
void BuildLevel(engine::World& world) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-20.f, 20.f), z(-30.f, 30.f), len(1.f, 6.f), yaw(0.f, 180.f);
  engine::SceneObject& level = world.CreateObject("Level");
  engine::SceneObject& floor = world.CreateObject("Floor", &level);
  floor.GetTransform().SetPosition(Vec3(0.f, -0.5f, 0.f));
  floor.AddComponent<engine::BoxCollider>().SetSize(Vec3(40.f, 1.f, 60.f));
  for (int i = 0; i < 199; ++i) {
    engine::SceneObject& wall = world.CreateObject("Wall", &level);
    wall.SetLayer(1 + i % 3);
    wall.GetTransform().SetPosition(Vec3(x(rng), 1.f, z(rng)));
    wall.GetTransform().SetEuler(Vec3(0.f, yaw(rng), 0.f));
    wall.GetTransform().SetLocalScale(Vec3(0.3f, 2.f, len(rng)));
    wall.AddComponent<engine::BoxCollider>().SetTrigger(i % 20 == 0);
  }
}

// Vision-cone-like rays: from 1 m above the floor, level, 10 m long, against two of the three wall layers.
void BM_RayCastIntoLevel(benchmark::State& state) {
  engine::World world;
  BuildLevel(world);
  auto& physics = world.Get<engine::Physics>();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-20.f, 20.f), z(-30.f, 30.f), angle(0.f, 6.2832f);
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 1000; ++i) {
    const float a = angle(rng);
    rays.emplace_back(Vec3(x(rng), 1.f, z(rng)), Vec3(std::sin(a), 0.f, std::cos(a)));
  }
  const engine::QueryFilter filter{engine::LayerMask{1u << 1 | 1u << 2}};
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  int hits = 0;
  for (auto _ : state)
    for (const auto& [origin, direction] : rays) hits += physics.RayCast(origin, direction, 10.f, filter) ? 1 : 0;
  benchmark::DoNotOptimize(hits);
  state.counters["ns_per_ray"] = benchmark::Counter(static_cast<double>(rays.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}
BENCHMARK(BM_RayCastIntoLevel)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// What the first query after each stage pays: every collider's pose read and compared.
void BM_SyncLevel(benchmark::State& state) {
  engine::World world;
  BuildLevel(world);
  auto& physics = world.Get<engine::Physics>();
  for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_SyncLevel)->Unit(benchmark::kMicrosecond);

// 50 trigger volumes on a grid and 40 kinematic capsules walking circles through them: one whole physics step
// (pose sync, Bullet step, pair gathering and hook delivery).
void BM_TriggerStep(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 50; ++i) {
    engine::SceneObject& zone = world.CreateObject("Zone");
    zone.GetTransform().SetPosition(Vec3(static_cast<float>(i % 10) * 4.f - 18.f, 1.f, static_cast<float>(i / 10) * 6.f - 12.f));
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(2.f, 2.f, 2.f));
    box.SetTrigger(true);
  }
  std::vector<engine::SceneObject*> walkers;
  for (int i = 0; i < 40; ++i) {
    engine::SceneObject& w = world.CreateObject("Walker");
    w.AddComponent<engine::RigidBody>().SetKinematic(true);
    w.AddComponent<engine::CapsuleCollider>().SetRadius(0.4f);
    walkers.push_back(&w);
  }
  auto& physics = world.Get<engine::Physics>();
  float t = 0.f;
  for (auto _ : state) {
    t += 0.02f;
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const float phase = t * 0.5f + static_cast<float>(i);
      const float radius = 4.f + static_cast<float>(i % 5) * 3.f;
      walkers[i]->GetTransform().SetPosition(Vec3(radius * std::cos(phase), 1.f, radius * std::sin(phase)));
    }
    physics.RunStage(engine::Stage::PhysicsStep);
  }
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
