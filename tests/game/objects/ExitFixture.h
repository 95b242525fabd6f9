#pragma once
// A level with walking prisoners and an exit up the yard: a finish trigger (z 5..7) in front of a vehicle whose
// boarding trigger spans z 8..10, with its run-to point at its centre. A journal records the finish and the win.
#include <string>

#include "src/objects/BaseTransport.h"
#include "src/ui/FinishScene.h"
#include "tests/game/characters/InmateFixture.h"

namespace objtest {

using chartest::Inmate;
using chartest::Vec3;
using Client::Scripts::BaseTransport;
using Client::Scripts::UI::FinishScene;

inline const Vec3 kInFinish{0.f, 0.f, 6.f};
inline const Vec3 kInVehicle{0.f, 0.f, 9.f};

// The exit with a vehicle of `vehicle` type and more of its fields in `fields`; `vehicleChildren` go under it.
inline std::string Exit(const std::string& vehicle, const std::string& fields = "", const std::string& vehicleChildren = "") {
  return R"({"name": "Exit", "position": [0, 0, 6], "children": [
      {"name": "Finish", "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 2]},
                                         {"type": "Finish", "_targetLayers": ["Player"]}]},
      {"name": "Vehicle", "position": [0, 0, 3], "components": [
        {"type": ")" + vehicle + R"(", "_targetLayers": ["Player"], "PointToRun": "@Exit/Vehicle/Run")" +
         (fields.empty() ? "" : ", " + fields) + R"(},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 2]}],
       "children": [{"name": "Run"})" + (vehicleChildren.empty() ? "" : ", " + vehicleChildren) + "]}]}";
}

// `text` with the first `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class ExitFixture : public chartest::InmateFixture {
 protected:
  ExitFixture() {
    auto& l = MakeListener("ExitJournal");
    Client::Scripts::Managers::GameManager::OnFinish.Sub(
        &l, [this](Client::Scripts::BasePlayer* p, Vec3) { journal.push_back("finish " + p->Owner().Name()); });
    FinishScene::OnWin.Sub(&l, [this](int n) { journal.push_back("win " + std::to_string(n)); });
  }
  // The level with `prisoners` and the exit, its players started.
  void LoadExit(const std::string& prisoners, const std::string& exit = Exit("TransportHelicopter")) {
    LoadLevel(prisoners + ", " + exit);
    Frames(1);
    journal.clear();
  }
  BaseTransport& Vehicle() { return *InLevel("Exit/Vehicle").GetComponent<BaseTransport>(); }
  // Puts the prisoner at `at` (on the mesh, path dropped) and runs the frames the physics step takes to notice.
  void Place(const std::string& name, const Vec3& at) {
    ASSERT_TRUE(Agent(name).PlaceAt(at));
    Frames(2);
  }
  bool Gone(const std::string& name) { return level_->FindChild(name) == nullptr; }
  // Frames until the vehicle has left, at most 20 s.
  bool UntilDeparture() {
    return FramesUntil([this] { return Vehicle().IsDone(); }, 20 * 60);
  }
};

}  // namespace objtest
