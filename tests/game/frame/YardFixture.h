#pragma once
// The shipped game (start scene, templates, materials) with a first level of its own: a walled yard where the
// lead starts with five freed prisoners, a guard sweeps a closed room of it with his cone, and the exit waits in a far
// corner. The lead walks in circles, so that play goes on for as long as a test likes.
#include <cmath>
#include <string>

#include "engine/input/Pointer.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "tests/game/game/ShippedGame.h"

namespace frametest {

inline constexpr float kFrame = 1.f / 60.f;

inline std::string Wall(const std::string& name, float x, float z, float sx, float sz) {
  return R"({"name": ")" + name + R"(", "layer": "Wall", "position": [)" + std::to_string(x) + ", 1, " +
         std::to_string(z) + R"(], "scale": [)" + std::to_string(sx) + ", 2, " + std::to_string(sz) +
         R"(], "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/wall.json"]}]},)";
}

inline std::string YardLevel() {
  std::string prisoners;
  for (int i = 0; i < 5; ++i)
    prisoners += R"({"template": "templates/prisoner.json", "name": "Prisoner)" + std::to_string(i + 1) +
                 R"(", "position": [)" + std::to_string(-4.f + 2.f * i) + R"(, 0, -5], "set": {"BasePlayer": {"IsFree": true}}},)";
  const std::string camera = R"(, "components": [{"type": "FollowCamera", "fieldOfView": 38, "followOffset": [0, 24, -13]}]},)";
  return R"({"name": "Yard", "components": [{"type": "Level", "_leadPlayer": "@Lead:BasePlayer",
      "_playerFollowerCamera": "@Camera1:FollowCamera", "_playerFollowerCamera2": "@Camera2:FollowCamera",
      "_finishCamera": "@FinishCamera:FollowCamera", "_timeToPlay": 600}],
    "children": [
      {"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [40, 0.1, 40],
       "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/floor.json"]}]},)" +
         Wall("West", -20, 0, 0.3f, 40) + Wall("East", 20, 0, 0.3f, 40) + Wall("South", 0, -20, 40, 0.3f) +
         Wall("North", 0, 20, 40, 0.3f) + Wall("RoomSouth", -15, 12, 10, 0.3f) + Wall("RoomEast", -10, 16, 0.3f, 8) +
         R"({"template": "templates/prisoner.json", "name": "Lead", "position": [0, 0, -2], "set": {"BasePlayer": {"IsLead": true}}},)" +
         prisoners +
         R"({"template": "templates/guard.json", "name": "Guard", "position": [-15, 0, 16], "rotation": [0, 90, 0]},
      {"template": "templates/exit_truck.json", "name": "Exit", "position": [16, 0, -17]},
      {"name": "Camera1")" + camera + R"({"name": "Camera2", "active": false)" + camera +
         R"({"name": "FinishCamera", "active": false, "components": [{"type": "FollowCamera", "fieldOfView": 32, "followOffset": [0, 16, -11]}]}
    ]})";
}

class YardFixture : public gametest::ShippedGameFixture {
 protected:
  // Starts the game on the yard and taps it; returns once the lead may move.
  void StartYard() {
    StartShippedGame({{"levels/first_steps.json", YardLevel()}});
    if (HasFatalFailure()) return;
    TapToStart();
    if (HasFatalFailure()) return;
    Frames(1);
    ASSERT_TRUE(Client::Scripts::Managers::GameManager::CanMovePlayer.Value());
  }
  // Holds the finger down and turns it around the press point, so that the lead walks a circle, for `n` frames.
  void WalkCircle(int n) {
    constexpr float kTurnPerFrame = 0.02f, kReach = 200.f;
    const engine::Vec2 centre{540.f, 800.f};
    if (!Pointer().Held()) {
      Pointer().Press(centre);
      Frames(1);
    }
    for (int i = 0; i < n; ++i, angle += kTurnPerFrame) {
      Pointer().MoveTo(centre + kReach * engine::Vec2(std::sin(angle), std::cos(angle)));
      Frames(1);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  engine::Pointer& Pointer() { return world.Get<engine::Pointer>(); }
  int FreePrisoners() const {
    int n = 0;
    for (auto& ref : Client::Scripts::Level::Players)
      if (auto* p = ref.Get(); p && p->IsFree && !p->IsLead && !p->IsDead) ++n;
    return n;
  }

  float angle = 0.f;
};

}  // namespace frametest
