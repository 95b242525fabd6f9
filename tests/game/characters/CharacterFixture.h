#pragma once
// A main camera and a level loaded as the level manager would: a 12 x 24 floor (top at y = 0) inside four walls,
// optional inner walls, and prisoners written as JSON. Each prisoner has a navigation agent and an animated model
// child "Model" that starts 0.5 above its feet; agents do not turn their characters. Frames run at 60 per second.
#include <string>

#include "engine/camera/MainCamera.h"
#include "engine/content/Content.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/Navigation.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "tests/game/core/GameFixture.h"

namespace chartest {

using Client::Scripts::BaseFollower;
using Client::Scripts::BasePlayer;
using Client::Scripts::Level;
using Client::Scripts::Managers::GameManager;
using engine::Vec3;

inline constexpr float kFrame = 1.f / 60.f;

inline std::string Vec(const Vec3& v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// A prisoner at `at`; `player` holds extra BasePlayer fields ("\"IsLead\": true"), `controller` adds a drag
// control for himself.
inline std::string Prisoner(const std::string& name, const Vec3& at, const std::string& player = "",
                            bool controller = false) {
  return R"({"name": ")" + name + R"(", "position": )" + Vec(at) + R"(, "components": [
      {"type": "BasePlayer", "_navAgent": "@)" +
         name + R"(:NavAgent", "_animator": "@)" + name + R"(/Model:Animator")" +
         (player.empty() ? "" : ", " + player) + R"(}, {"type": "NavAgent", "updateRotation": false})" +
         (controller ? R"(, {"type": "PlayerMovementController", "_player": "@)" + name + R"(:BasePlayer"})" : "") +
         R"(], "children": [{"name": "Model", "position": [0, 0.5, 0], "components": [{"type": "Animator", "kind": "Prisoner"}]}]})";
}

// A static box from (minX, minZ) to (maxX, maxZ), 2 units high.
inline std::string Wall(const std::string& name, float minX, float minZ, float maxX, float maxZ) {
  return R"({"name": ")" + name + R"(", "position": )" + Vec({(minX + maxX) / 2, 1.f, (minZ + maxZ) / 2}) +
         R"(, "scale": )" + Vec({maxX - minX, 2.f, maxZ - minZ}) + R"(, "components": [{"type": "BoxCollider"}]})";
}

class CharacterFixture : public gametest::GameFixture {
 protected:
  // The main camera at `position`, turned by the Euler angles `rotation`, then the level with `children`
  // (a comma-separated list of objects) and `levelFields` on its Level, loaded.
  void LoadLevel(const std::string& children, const Vec3& cameraRotation = Vec3(0.f),
                 const std::string& levelFields = "") {
    engine::SceneObject& camera = world.CreateObject("MainCamera");
    camera.GetTransform().SetPosition({0.f, 10.f, -10.f});
    camera.GetTransform().SetEuler(cameraRotation);
    camera.AddComponent<engine::MainCamera>();
    const std::string level = R"({"name": "Level_1", "components": [{"type": "Level", "_showFinishOnStart": false)" +
                              (levelFields.empty() ? "" : ", " + levelFields) + R"(}], "children": [
        {"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [12, 0.1, 24], "components": [{"type": "BoxCollider"}]},
        )" + Wall("West", -6.3f, -12.f, -6.f, 12.f) +
                              "," + Wall("East", 6.f, -12.f, 6.3f, 12.f) + "," +
                              Wall("South", -6.f, -12.3f, 6.f, -12.f) + "," + Wall("North", -6.f, 12.f, 6.f, 12.3f) +
                              (children.empty() ? "" : ", " + children) + "]}";
    gametest::Files files = extraFiles;
    files["layers.json"] = R"({"Default": 0, "Floor": 8, "Player": 10, "Trap": 11})";
    files["levels/level_1.json"] = level;
    UseContent(files);
    auto t = LoadTemplate("levels/level_1.json");
    ASSERT_TRUE(t);
    level_ = &engine::Instantiate(world, *t);
    level_->GetComponent<Level>()->Load();
    ASSERT_GT(world.Get<engine::Navigation>().DataCount(), 0);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Frames until `done` holds (checked before each frame), at most `limit`; returns whether it held.
  template <class Done>
  bool FramesUntil(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) world.Frame(kFrame);
    return done();
  }

  BasePlayer& Player(const std::string& name) { return *level_->FindChild(name)->GetComponent<BasePlayer>(); }
  engine::NavAgent& Agent(const std::string& name) {
    return *level_->FindChild(name)->GetComponent<engine::NavAgent>();
  }
  engine::Transform& Model(const std::string& name) { return level_->FindChild(name + "/Model")->GetTransform(); }
  engine::SceneObject& InLevel(const std::string& name) { return *level_->FindChild(name); }
  engine::Pointer& Pointer() { return world.Get<engine::Pointer>(); }

  engine::SceneObject* level_ = nullptr;
  gametest::Files extraFiles;  // more content files for LoadLevel to write
};

// Horizontal direction of `v` (zero stays zero).
inline Vec3 Flat(const Vec3& v) {
  const Vec3 f(v.x, 0.f, v.z);
  return glm::length(f) > 1e-6f ? glm::normalize(f) : f;
}

}  // namespace chartest
