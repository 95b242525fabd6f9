// Frames of play: a shipped level (its number the argument, started from a save) left alone after the start tap,
// so that its guards sway and cast and its traps and prisoners idle; and the stress level with 10 to 80 prisoners
// following the lead, who walks circles under a held finger. Counts allocations per frame.
// Level loads, navigation data included (the first three frames of a game). Reloads: 10,000 restarts of level 1 and
// 1,000 next-level cycles through the sequence, their time and the heap in use at the end against that after 100.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/play/StressLevel.h"
#include "engine/content/Content.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Services.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/StartScene.h"
#include "tests/support/HeapWatch.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60.f;

class Game {
 public:
  // The shipped game at `level`, or at level 1 replaced by `levelJson` when it is given.
  Game(int level, const std::string& levelJson) {
    engine::StaticReset::RunAll();
    fs::copy(CELLBREAK_CONTENT_DIR, folder_ / "content", fs::copy_options::recursive);
    if (!levelJson.empty()) std::ofstream(folder_ / "content/levels/first_steps.json") << levelJson;
    fs::create_directories(folder_ / "data/Saves");
    std::ofstream(folder_ / "data/Saves/PlayerData.json") << R"({"level": )" << level << R"(, "money": 0})";
    engine::CreateServices(world);
    world.Get<engine::DataFolder>().SetPath(folder_ / "data");
    world.Get<engine::Content>().SetRoot(folder_ / "content");
    std::vector<engine::ContentError> errors;
    if (!Client::Scripts::BuildStartScene(world, errors) || !errors.empty()) std::abort();
    const auto start = std::chrono::steady_clock::now();
    Frames(3);
    loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Pointer().Press({540.f, 960.f});
    Frames(1);
    Pointer().Release();
    Frames(1);
    for (int i = 0; i < 600 && !Client::Scripts::Managers::GameManager::CanMovePlayer.Value(); ++i) Frames(1);
  }
  ~Game() { engine::StaticReset::RunAll(); }
  // Puts the finger down where the lead's circle is steered from.
  void Hold() {
    Pointer().Press(kCentre);
    Frames(1);
  }
  // One frame with the finger turned a little further around the press point: the lead walks a circle.
  void Step() {
    angle_ += 0.02f;
    Pointer().MoveTo(kCentre + 200.f * engine::Vec2(std::sin(angle_), std::cos(angle_)));
    world.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  engine::World world;
  double loadSeconds = 0.0;  // the first three frames: the save read, the level loaded, its navigation data built

 private:
  static constexpr engine::Vec2 kCentre{540.f, 800.f};
  engine::Pointer& Pointer() { return world.Get<engine::Pointer>(); }
  testsupport::TempDir temp_;
  fs::path folder_ = temp_.Path();
  float angle_ = 0.f;
};

void CountAllocationsPerFrame(benchmark::State& state, long allocations) {
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Every shipped level gives at least this long on its countdown, which starts when the lead may first move.
constexpr int kPlayFrames = 28 * 60;
constexpr int kSettleFrames = 120;  // before timing: every buffer of a level at rest reaches its size

// Each game is played only while its countdown runs, then replaced (untimed) by a fresh one, so that every timed
// frame is one of play and none is of the lose screen.
void BM_ShippedLevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::optional<Game> game;
  int left = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      if (game && Client::Scripts::Managers::GameManager::IsGameOver) {
        state.SkipWithError("the level ended before its countdown ran out");
        break;
      }
      game.reset();
      game.emplace(level, "");
      game->Frames(kSettleFrames);
      left = kPlayFrames - kSettleFrames;
      state.ResumeTiming();
    }
    allocations += testsupport::AllocationsDuring([&] { game->Frames(1); });
    --left;
  }
  CountAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_ShippedLevelFrame)->Arg(1)->Arg(2)->Arg(14)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_StressLevelFrame(benchmark::State& state) {
  const double prisoners = static_cast<double>(state.range(0));
  Game game(1, bench::StressLevel(static_cast<int>(state.range(0))));
  game.Hold();
  for (int i = 0; i < 700; ++i) game.Step();  // two laps: every buffer reaches its size
  CountAllocationsPerFrame(state, testsupport::AllocationsDuring([&] {
                             for (auto _ : state) game.Step();
                           }));
  state.counters["per_prisoner"] =
      benchmark::Counter(prisoners, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StressLevelFrame)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Game game(level > 0 ? level : 1, level > 0 ? "" : bench::StressLevel(80));
    state.SetIterationTime(game.loadSeconds);
  }
}
// 1 to 6: the shipped levels; 0: the stress level with 80 prisoners.
BENCHMARK(BM_LevelLoad)->DenseRange(0, 6)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Loads of the level by `request` (restarts of level 1, or next-level cycles through the whole sequence): their
// time, and the heap in use after all of them against that after the first 100.
void BM_Reload(benchmark::State& state, EventSystem::UniEvent<>* request) {
  Game game(1, "");
  game.Hold();
  const auto load = [&game, request] {
    request->Pub();
    game.Frames(2);
  };
  for (int i = 0; i < 100; ++i) load();
  const double early = static_cast<double>(mallinfo2().uordblks);
  for (auto _ : state) load();
  state.counters["heap_growth_percent"] = 100.0 * (static_cast<double>(mallinfo2().uordblks) / early - 1.0);
}
using Client::Scripts::Managers::LevelManager;
BENCHMARK_CAPTURE(BM_Reload, Restarts, &LevelManager::RestartLevelRequest)->Iterations(9900)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Reload, NextLevelCycles, &LevelManager::NextLevelRequest)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace
