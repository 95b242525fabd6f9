#pragma once
// Guards in the characters' small level: each guard has a model, an optional navigation agent, and a vision cone
// child "Cone" 0.2 above its feet whose rays stop at the walls (layer Default) and at prisoners' bodies; the
// tween service runs, and a journal records detections and catches.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "src/guards/BaseSecurity.h"
#include "src/guards/ViewportGenerator.h"
#include "tests/game/characters/InmateFixture.h"

namespace guardtest {

using chartest::Inmate;
using chartest::kFrame;
using chartest::Vec;
using chartest::Wall;
using Client::Scripts::BasePlayer;
using Client::Scripts::BaseSecurity;
using Client::Scripts::BaseTrap;
using Client::Scripts::Managers::GameManager;
using engine::Vec3;

inline constexpr float kConeHeight = 0.2f;

struct GuardSetup {
  std::string cone;      // extra ViewportGenerator fields
  std::string security;  // extra BaseSecurity fields
  bool agent = true;     // without one the guard never moves
};

// A guard at `at` turned `yaw` degrees about the vertical (0 looks along +Z).
inline std::string Guard(const std::string& name, const Vec3& at, float yaw = 0.f, const GuardSetup& setup = {}) {
  const std::string n = "@" + name;
  const auto extra = [](const std::string& fields) { return fields.empty() ? std::string() : ", " + fields; };
  return R"({"name": ")" + name + R"(", "position": )" + Vec(at) + R"(, "rotation": [0, )" + std::to_string(yaw) +
         R"(, 0], "components": [
      {"type": "BaseSecurity", "_animator": ")" + n + R"(/Model:Animator", "_viewportGenerator": ")" + n +
         R"(/Cone:ViewportGenerator")" + (setup.agent ? R"(, "_navMeshAgent": ")" + n + R"(:NavAgent")" : "") +
         extra(setup.security) + "}" +
         (setup.agent ? R"(, {"type": "NavAgent", "speed": 6, "acceleration": 30, "avoidancePriority": 0})" : "") + R"(],
    "children": [
      {"name": "Model", "components": [{"type": "Animator", "kind": "Guard"}]},
      {"name": "Cone", "position": [0, )" + std::to_string(kConeHeight) + R"(, 0], "components": [
        {"type": "ViewportGenerator", "_security": ")" + n + R"(:BaseSecurity", "vpMesh": ")" + n +
         R"(/Cone:MeshRenderer", "_material": "materials/cone.json", "_detectedMaterial": "materials/cone_detected.json",
         "_targetLayers": ["Default", "Player"], "_enemyLayers": ["Player"])" + extra(setup.cone) + R"(},
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "materials": ["materials/cone.json"]}]}]})";
}

class GuardFixture : public chartest::InmateFixture {
 protected:
  GuardFixture() {
    extraFiles["materials/cone.json"] = R"({"color": [1, 1, 0.6, 0.35], "transparent": true})";
    extraFiles["materials/cone_detected.json"] = R"({"color": [1, 0.2, 0.15, 0.45], "transparent": true})";
    auto& l = MakeListener("GuardJournal");
    BaseSecurity::OnEnemyDetected.Sub(&l, [this](BaseSecurity* s, BasePlayer* p) {
      detections.push_back((s ? s->Owner().Name() : "none") + " sees " + p->Owner().Name());
    });
    BaseSecurity::OnPlayerCatched.Sub(&l, [this](BasePlayer* p) { catches.push_back(p->Owner().Name()); });
  }

  BaseSecurity& Security(const std::string& name) { return *InLevel(name).GetComponent<BaseSecurity>(); }
  ViewportGenerator& Cone(const std::string& guard) {
    return *InLevel(guard + "/Cone").GetComponent<ViewportGenerator>();
  }
  const engine::Mesh& ConeMesh(const std::string& guard) {
    return InLevel(guard + "/Cone").GetComponent<engine::MeshFilter>()->GetMesh();
  }
  // The material path of the cone's renderer.
  std::string ConeLook(const std::string& guard) {
    return InLevel(guard + "/Cone").GetComponent<engine::MeshRenderer>()->Materials().at(0).path;
  }
  // Puts a prisoner at `at` now; the navigation follows the move.
  void Place(const std::string& name, const Vec3& at) { InLevel(name).GetTransform().SetPosition(at); }

  gametest::Journal detections;
  gametest::Journal catches;
};

}  // namespace guardtest
