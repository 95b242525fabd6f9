#pragma once
// The game from its start scene (scheduler, managers, overlay manager, HUD, menu and lose screen) with small
// level templates: a preset lead, three caged prisoners A, B and C, two follow cameras, a finish camera and a
// finish. Tests tap, kill and free through the game's own operations and watch the channels.
#include <string>
#include <vector>

#include "engine/camera/FollowCamera.h"
#include "engine/platform/DataFolder.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/objects/BaseTrap.h"
#include "src/ui/GameOverlay.h"
#include "src/ui/LoseOverlay.h"
#include "src/ui/MainMenuOverlay.h"
#include "tests/game/ui/UiFixture.h"

namespace playtest {

using Client::Scripts::BaseFollower;
using Client::Scripts::BasePlayer;
using Client::Scripts::BaseTrap;
using Client::Scripts::Level;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::UI::GameOverlay;
using Client::Scripts::UI::LoseOverlay;
using Client::Scripts::UI::MainMenuOverlay;

inline constexpr float kFollowFov = 50.f;
inline constexpr float kFinishFov = 40.f;
inline const engine::Vec3 kRestOffset{0.f, 12.f, -8.f};

struct LevelOptions {
  bool showFinishOnStart = true;
  bool showSimpleDeadEffect = true;
  bool withFloor = false;  // static colliders, so the level has navigation data
  bool withCameras = true;  // the two follow cameras and the finish camera
  bool handWrite = false;    // steered by drawing
  int escapesForAllStars = 0;  // of its four prisoners; 0 for all of them
};

inline std::string LevelJson(const std::string& name, const LevelOptions& o) {
  const auto flag = [](bool b) { return b ? "true" : "false"; };
  std::string prisoners;
  for (const char* p : {"A", "B", "C"})
    prisoners += R"({"name": ")" + std::string(p) + R"(", "components": [{"type": "BasePlayer"}]},)";
  const std::string camera = R"(, "components": [{"type": "FollowCamera", "fieldOfView": 50, "followOffset": [0, 12, -8]}]})";
  const std::string cameraRefs = o.withCameras ? R"("_playerFollowerCamera": "@Cam1:FollowCamera",
        "_playerFollowerCamera2": "@Cam2:FollowCamera", "_finishCamera": "@FinishCam:FollowCamera",)"
                                               : "";
  const std::string cameras = o.withCameras ? R"({"name": "Cam1")" + camera + R"(, {"name": "Cam2", "active": false)" +
                                                  camera + R"(,
        {"name": "FinishCam", "active": false, "components": [{"type": "FollowCamera", "fieldOfView": 40}]},)"
                                            : "";
  return R"({"name": ")" + name + R"(", "components": [{"type": "Level", "_leadPlayer": "@Lead:BasePlayer", )" +
         cameraRefs + R"( "_timeToPlay": 45,
        "_showFinishOnStart": )" + flag(o.showFinishOnStart) + R"(, "_showSimpleDeadEffect": )" +
         flag(o.showSimpleDeadEffect) + R"(, "_isHandWriteMoving": )" + flag(o.handWrite) + R"(, "_escapesForAllStars": )" +
         std::to_string(o.escapesForAllStars) + R"(}],
      "children": [)" +
         (o.withFloor ? R"({"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [12, 0.1, 24],
                            "components": [{"type": "BoxCollider"}]},)"
                      : "") +
         R"({"name": "Lead", "position": [0, 0, -8], "components": [{"type": "BasePlayer", "IsLead": true})" +
         (o.withFloor ? R"(, {"type": "NavAgent"})" : "") + R"(]},)" + prisoners + cameras +
         R"({"name": "Exit", "position": [0, 0, 10], "components": [{"type": "Finish"}]}]})";
}

inline constexpr const char* kGameManager = R"({"name": "GameManager", "components": [{"type": "GameManager"}]})";

// The start scene with `levels` level templates levels/1.json, ... and `gameManager` as the game manager's object.
inline std::string PlayScene(int levels, const std::string& gameManager = kGameManager) {
  std::string list;
  for (int i = 1; i <= levels; ++i) list += (i > 1 ? ", " : "") + std::string("\"levels/") + std::to_string(i) + ".json\"";
  const std::string hud = uitest::ScreenObject(
      "Hud",
      R"({"type": "GameOverlay", "_fillImage": "@Canvas/Hud/Fill:Image", "_timer": "@Canvas/Hud/Timer:Label",
          "_timerBacking": "@Canvas/Hud/Backing:Image", "_leadIn": "@Canvas/Hud/LeadIn:Label"})",
      false,
      R"({"name": "Fill", "components": [{"type": "Image"}]}, {"name": "Timer", "components": [{"type": "Label"}]},
         {"name": "Backing", "components": [{"type": "Image", "color": [0.1, 0.1, 0.2]}]},
         {"name": "LeadIn", "components": [{"type": "Label"}]})");
  const std::string menu = uitest::ScreenObject(
      "Menu",
      R"({"type": "MainMenuOverlay", "isActiveOnStartup": true, "_tapToStartImage": "@Canvas/Menu/Picture:Image",
          "_startButton": "@Canvas/Menu/Start:Button"})",
      true, R"({"name": "Picture", "components": [{"type": "Image"}]},)" + uitest::ScreenObject("Start", R"({"type": "Button"})"));
  const std::string lose = uitest::ScreenObject(
      "Lose", R"({"type": "LoseOverlay", "_restartButton": "@Canvas/Lose/Restart:Button"})", false,
      uitest::ScreenObject("Restart", R"({"type": "Button"})"));
  return uitest::Scene(hud + "," + menu + "," + lose,
                       R"({"name": "DataManager", "components": [{"type": "DataManager"}]},
                          {"name": "LevelManager", "components": [{"type": "LevelManager", "prefabsLevels": [)" + list +
                           R"(]}]}, )" + gameManager);
}

class PlayFixture : public uitest::UiFixture {
 protected:
  // Starts the game with the given levels (level 1 first) and runs the frames that load level 1 (the second) and
  // let its lead announce himself (the third).
  void Play(const std::vector<LevelOptions>& levels = {LevelOptions{}}, const std::string& gameManager = kGameManager) {
    gametest::Files files{{"layers.json", R"({"Default": 0, "Floor": 8})"}};
    for (std::size_t i = 0; i < levels.size(); ++i)
      files["levels/" + std::to_string(i + 1) + ".json"] = LevelJson("Level_" + std::to_string(i + 1), levels[i]);
    world.Get<engine::DataFolder>().SetPath(folder / "data");
    auto& l = MakeListener("Journal");
    BaseFollower::OnLeadKilled.Sub(&l, [this] { Note("killed"); });
    BaseFollower::Lead.Sub(&l, [this](engine::Ref<BasePlayer> p) { Note("lead " + (p ? p->Owner().Name() : "none")); });
    BasePlayer::OnRespawned.Sub(&l, [this] { Note("respawned"); });
    LoseOverlay::OnLose.Sub(&l, [this] { Note("lose"); });
    GameManager::CanMovePlayer.Sub(&l, [this](bool on) { Note(on ? "move" : "nomove"); });
    GameManager::IsGameStarted.Sub(&l, [this](bool on) { Note(on ? "started" : "stopped"); });
    LevelManager::OnLevelLoaded.Sub(&l, [this] { Note("loaded " + Current().Owner().Name()); });
    Start(PlayScene(static_cast<int>(levels.size()), gameManager), files);
    Frames(3);
    journal.clear();
    noted.clear();
  }

  void Note(std::string what) {
    journal.push_back(what);
    noted.push_back({what, world.GetTime().frameCount});
  }
  // The frame at which `what` was noted first, or -1.
  std::int64_t FrameOf(const std::string& what) const {
    for (auto& [w, f] : noted)
      if (w == what) return f;
    return -1;
  }

  Level& Current() { return *Level::LevelTransform()->Owner().GetComponent<Level>(); }
  engine::SceneObject& InLevel(const std::string& name) { return *Level::LevelTransform()->Owner().FindChild(name); }
  BasePlayer& Player(const std::string& name) { return *InLevel(name).GetComponent<BasePlayer>(); }
  engine::FollowCamera& Camera(const std::string& name) { return *InLevel(name).GetComponent<engine::FollowCamera>(); }

  // The lead dies as a trap or a guard would leave him, and the death is announced.
  void Kill(BasePlayer& p, BaseTrap* trap = nullptr) {
    p.IsDead = true;
    GameManager::OnPlayerDead.Pub(&p, trap);
  }
  // A trap object of the level's scene, with its camera switch.
  BaseTrap& Trap(bool camCut) {
    auto& trap = world.CreateObject("Spikes").AddComponent<BaseTrap>();
    trap.CamCutEnabled = camCut;
    return trap;
  }

  gametest::Journal journal;
  std::vector<std::pair<std::string, std::int64_t>> noted;
};

}  // namespace playtest
