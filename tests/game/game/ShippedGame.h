#pragma once
// The shipped game started over content of a test's own: the start scene built in a fresh world, its errors
// failing the test.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "src/game/GameManager.h"
#include "src/game/StartScene.h"
#include "tests/game/core/GameFixture.h"

namespace gametest {

// The three cameras a level names (`_playerFollowerCamera`, `_playerFollowerCamera2`, `_finishCamera`) as
// children of its root: Camera1 following at a 38 degree view, Camera2 the same and off, FinishCamera off.
inline std::string LevelCameras() {
  const std::string follow =
      R"(, "components": [{"type": "FollowCamera", "fieldOfView": 38, "followOffset": [0, 24, -13]}]},)";
  return R"({"name": "Camera1")" + follow + R"({"name": "Camera2", "active": false)" + follow +
         R"({"name": "FinishCamera", "active": false, "components": [{"type": "FollowCamera", "fieldOfView": 32}]})";
}

class ShippedGameFixture : public GameFixture {
 protected:
  // The shipped content copied to folder/content with `files` written over it; the data folder is folder/data.
  engine::Content& UseShippedContent(const Files& files) {
    std::filesystem::copy(CELLBREAK_CONTENT_DIR, folder / "content", std::filesystem::copy_options::recursive);
    world.Get<engine::DataFolder>().SetPath(folder / "data");
    return UseContent(files);
  }
  // The shipped content with `files` written over it, and its start scene built.
  void StartShippedGame(const Files& files) {
    UseShippedContent(files);
    std::vector<engine::ContentError> errors;
    const bool built = Client::Scripts::BuildStartScene(world, errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(built);
  }
  // Taps the middle of the start screen and plays frames of 1/60 s until the lead may move (10 s at most).
  void TapToStart() {
    using Client::Scripts::Managers::GameManager;
    const auto frames = [this](int n) {
      for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    };
    frames(3);
    world.Get<engine::Pointer>().Press({540.f, 960.f});
    frames(1);
    world.Get<engine::Pointer>().Release();
    frames(1);
    ASSERT_TRUE(GameManager::IsGameStarted.Value());
    for (int i = 0; i < 600 && !GameManager::CanMovePlayer.Value(); ++i) frames(1);
  }
};

}  // namespace gametest
