#include "app/Startup.h"

#include "app/Check.h"
#include "app/Failure.h"

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Trace.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"
#include "src/ui/DebugPanel.h"

namespace cellbreak {

namespace {

std::vector<engine::Status> StatusesOf(const std::vector<engine::ContentError>& errors) {
  std::vector<engine::Status> statuses;
  statuses.reserve(errors.size());
  for (const auto& e : errors) statuses.push_back(e.ToStatus());
  return statuses;
}

// Makes the progress records say `level`, as if the save had said so: the game loads it when it starts, and saves
// what the run reaches as it always does.
engine::Status StartAtLevel(engine::SceneObject& scene, int level) {
  const auto* manager = scene.GetComponentInChildren<Client::Scripts::Managers::LevelManager>(true);
  const int count = manager ? manager->LevelCount() : 0;
  if (level < 1 || level > count)
    return engine::Status::Failure("--level " + std::to_string(level) + " is not a level of " + kStartScene,
                                   "", "its LevelManager lists " + std::to_string(count));
  using Client::Scripts::PlayerData;
  PlayerData record = PlayerData::Instance() ? *PlayerData::Instance() : PlayerData{};
  record.level = level;
  PlayerData::Instance(record);
  // The player's place goes with it, so that the run is not taken for a replay from the level map.
  Client::Scripts::ProgressData::Reach(level);
  return {};
}

}  // namespace

std::vector<engine::Status> StartGame(engine::World& world, const RunOptions& o, engine::Vec2 screen) {
  auto& content = world.Get<engine::Content>();
  content.SetRoot(o.content);
  // A run refuses what `check` refuses, a broken layer table included: code finds layers by name too.
  if (const auto errors = CheckContent(content); !errors.empty()) return StatusesOf(errors);
  // The check built each level in a world of its own, whose components subscribed to the static channels and drew
  // from the shared generator: the run starts from the static state of a fresh process.
  engine::StaticReset::RunAll();
  if (o.seed) engine::Random::Seed(*o.seed);
  if (o.dataDir) world.Get<engine::DataFolder>().SetPath(*o.dataDir);
  world.Get<engine::Pointer>().SetScreenSize(screen);
  std::vector<engine::ContentError> errors;
  engine::SceneObject* root = Client::Scripts::BuildStartScene(world, errors);
  if (!root) {
    if (errors.empty()) return {engine::Status::Failure("cannot load", kStartScene)};
    return StatusesOf(errors);
  }
  if (o.level)
    if (engine::Status started = StartAtLevel(*root, *o.level); !started) return {started};
  if (o.debug) Client::Scripts::UI::DebugPanel::Toggle();
  return {};
}

engine::Status LoadInputScript(const RunOptions& o, engine::InputScript& script) {
  if (!o.input) return {};
  // A run of fixed length hands its frame count to the loader; a run that lasts as long as its
  // script has no count to give.
  return o.untilScriptEnds ? script.Load(*o.input) : script.Load(*o.input, o.frames);
}

engine::Status OpenTrace(const RunOptions& o) {
  if (o.trace && !engine::Trace::Open(o.trace->string()))
    return engine::Status::Failure("cannot write trace", o.trace->string());
  return {};
}

int FinishRun(engine::World& world) {
  // Both outcomes are collected before reporting, so a trace that failed to close does not hide a
  // failed write in the data folder.
  std::vector<engine::Status> failures;
  if (engine::Status traced = engine::Trace::Close(); !traced) failures.push_back(traced);
  if (const engine::Status& kept = world.Get<engine::DataFolder>().WriteFailure(); !kept) failures.push_back(kept);
  return failures.empty() ? 0 : Fail(failures);
}

}  // namespace cellbreak
