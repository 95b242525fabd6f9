#pragma once
// A content folder with a start scene (scheduler, managers) and ten small level templates, a data folder, and
// worlds that run the game from that scene.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/DataFolder.h"
#include "engine/runtime/Services.h"
#include "src/game/PlayerData.h"
#include "src/game/StartScene.h"
#include "tests/game/core/GameFixture.h"

namespace flowtest {

inline constexpr int kLevels = 10;
inline constexpr float kFrame = 1.f / 60.f;

inline std::string StartScene() {
  std::string levels;
  for (int i = 1; i <= kLevels; ++i) levels += (i > 1 ? ", " : "") + std::string("\"levels/level_") + std::to_string(i) + ".json\"";
  return R"({"name": "Start", "children": [
    {"name": "Scheduler", "components": [{"type": "InvokeHandler"}]},
    {"name": "DataManager", "components": [{"type": "DataManager"}]},
    {"name": "LevelManager", "components": [{"type": "LevelManager", "prefabsLevels": [)" + levels + R"(]}]},
    {"name": "GameManager", "components": [{"type": "GameManager"}]}]})";
}

inline gametest::Files FlowContent() {
  gametest::Files files{{Client::Scripts::kStartScene, StartScene()}};
  for (int i = 1; i <= kLevels; ++i)
    files["levels/level_" + std::to_string(i) + ".json"] =
        R"({"name": "Level_)" + std::to_string(i) + R"(", "components": [{"type": "Level"}],
            "children": [{"name": "Floor"}]})";
  return files;
}

class FlowFixture : public gametest::GameFixture {
 protected:
  FlowFixture() { UseContent(FlowContent()); }

  std::filesystem::path DataDir() const { return folder / "data"; }
  std::filesystem::path SaveFile() const { return DataDir() / "Saves" / "PlayerData.json"; }
  void WriteSave(const std::string& text) {
    std::filesystem::create_directories(SaveFile().parent_path());
    std::ofstream(SaveFile()) << text;
  }
  // The text of a file, or none when there is no regular file.
  static std::optional<std::string> Read(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Points `w` at a content folder (by default the test's own) and the test's data folder, and instantiates
  // the start scene into it.
  void StartGame(engine::World& w, const std::filesystem::path& content = {}) {
    engine::CreateServices(w);
    w.Get<engine::DataFolder>().SetPath(DataDir());
    w.Get<engine::Content>().SetRoot(content.empty() ? folder / "content" : content);
    std::vector<engine::ContentError> errors;
    const bool built = Client::Scripts::BuildStartScene(w, errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(built);
  }
  void StartGame() { StartGame(world); }
  void Frames(int n, engine::World& w) {
    for (int i = 0; i < n; ++i) w.Frame(kFrame);
  }
  void Frames(int n) { Frames(n, world); }
};

}  // namespace flowtest
