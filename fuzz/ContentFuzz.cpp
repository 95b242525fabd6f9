// The content loader on one arbitrary file, beside the shipped templates and materials: the first byte picks what
// it is read as (a level, a material or the layer table), the rest is the file. A level that loads and passes the
// level check is played as a run plays it: built, loaded with its navigation data, started, every agent sent to
// the exit, and stepped a few frames. It must report errors, never crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/LevelCheck.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/graphics/Material.h"
#include "engine/navigation/NavAgent.h"
#include "engine/runtime/Services.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/objects/Finish.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelFile = "levels/fuzz.json";
constexpr const char* kMaterialFile = "materials/fuzz.json";
constexpr const char* kLayersFile = "layers.json";
constexpr int kFrames = 5;

// A content folder of its own with the shipped layer table, materials and templates, for levels to include.
const fs::path& Root() {
  static const fs::path root = [] {
    const fs::path r = fs::temp_directory_path() / ("cellbreak-fuzz-content-" + std::to_string(::getpid()));
    fs::create_directories(r / "levels");
    for (const char* part : {kLayersFile, "materials", "templates"})
      fs::copy(fs::path(CELLBREAK_CONTENT_DIR) / part, r / part, fs::copy_options::recursive);
    return r;
  }();
  return root;
}

const std::string& ShippedLayers() {
  static const std::string text = [] {
    std::stringstream s;
    s << std::ifstream(fs::path(CELLBREAK_CONTENT_DIR) / kLayersFile).rdbuf();
    return s.str();
  }();
  return text;
}

void Write(const fs::path& file, const char* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

// What a level load and a started game do to the copy, then a few frames.
void Play(engine::World& world, const engine::Template& tmpl) {
  using namespace Client::Scripts;
  engine::SceneObject& root = engine::Instantiate(world, tmpl);
  root.GetComponent<Level>()->Load();
  Managers::GameManager::IsGameStarted.Value(true);
  const Finish* exit = root.GetComponentInChildren<Finish>();
  for (engine::NavAgent* agent : root.GetComponentsInChildren<engine::NavAgent>())
    agent->SetDestination(exit->GetTransform().Position());
  for (int frame = 0; frame < kFrames; ++frame) world.Frame(1.f / 60.f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] % 3;
  const fs::path& root = Root();
  fs::remove(root / kLevelFile);
  fs::remove(root / kMaterialFile);
  const char* text = reinterpret_cast<const char*>(data + 1);
  if (kind == 0) Write(root / kLevelFile, text, size - 1);
  if (kind == 1) Write(root / kMaterialFile, text, size - 1);
  if (kind == 2) Write(root / kLayersFile, text, size - 1);
  engine::StaticReset::RunAll();
  {
    engine::World world;
    engine::CreateServices(world);
    engine::Content& content = world.Get<engine::Content>();
    content.SetRoot(root);
    std::vector<engine::ContentError> errors;
    if (kind == 0) {
      if (auto level = content.LoadTemplate(kLevelFile, errors); level && cellbreak::CheckLevel(*level).empty()) {
        // The check's copy left its listeners on the static channels, as a run's does before its start.
        engine::StaticReset::RunAll();
        Play(world, *level);
      }
    } else if (kind == 1) {
      content.Load<engine::Material>(kMaterialFile, errors);
    }
  }
  if (kind == 2) Write(root / kLayersFile, ShippedLayers().data(), ShippedLayers().size());
  return 0;
}
