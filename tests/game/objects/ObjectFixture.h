#pragma once
// Level objects among prisoners: a level (floor, walls, navigation) with the fixture's prisoners and the objects
// under test written as JSON, the scheduler, and the journal of prisoner channels plus trap firings.
#include <string>

#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "src/objects/SpikeTrap.h"
#include "tests/game/characters/InmateFixture.h"

namespace objecttest {

using chartest::Inmate;
using chartest::Vec;
using chartest::Vec3;
using Client::Scripts::BasePlayer;
using Client::Scripts::BaseTrap;
using Client::Scripts::SpikeTrap;
using Client::Scripts::Managers::GameManager;

// A spike trap `name` at `at` on the Trap layer: a 2 x 1 x 2 trigger for the Player layer, `fields` on its
// SpikeTrap. Its part "Blade" (three material slots) moves to "BladeUp" when it fires and "Arm" turns to
// "ArmDown" _afterIn later; `children` adds more objects under it.
inline std::string SpikeTrapJson(const std::string& name, const Vec3& at, const std::string& fields = "",
                                 const std::string& children = "") {
  const std::string n = "@" + name;
  return R"({"name": ")" + name + R"(", "layer": "Trap", "position": )" + Vec(at) + R"(, "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
      {"type": "SpikeTrap", "_collider": ")" + n + R"(:BoxCollider", "_targetLayers": ["Player"],
       "_trapObjects": [")" + n + R"(/Blade:TrapObject"], "_trapObjectsAfter": [")" + n + R"(/Arm:TrapObject"],
       "_activatedMat": "materials/hot.json", "_meshRenderers": [")" + n + R"(/Blade:MeshRenderer"])" +
         (fields.empty() ? "" : ", " + fields) + R"(}],
    "children": [
      {"name": "Blade", "components": [
        {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/plain.json", "materials/plain.json", "materials/plain.json"]},
        {"type": "TrapObject", "MovingObj": ")" + n + R"(/Blade", "PosToMove": ")" + n + R"(/BladeUp", "IsLocalMove": true}]},
      {"name": "BladeUp", "position": [0, 1, 0]},
      {"name": "Arm", "components": [{"type": "TrapObject", "MovingObj": ")" + n + R"(/Arm", "PosToMove": ")" + n +
         R"(/ArmDown", "ShouldRotate": true, "MoveTime": 0.1}]},
      {"name": "ArmDown", "position": [0, 0, 2], "rotation": [0, 90, 0]})" +
         (children.empty() ? "" : ", " + children) + "]}";
}

class ObjectFixture : public chartest::InmateFixture {
 public:
  // For the scripts of table cases.
  using CharacterFixture::InLevel;
  using CharacterFixture::Player;

 protected:
  ObjectFixture() {
    extraFiles["materials/hot.json"] = R"({"color": [1, 0.2, 0.1, 1]})";
    auto& l = MakeListener("TrapJournal");
    BaseTrap::OnTrapActivated.Sub(&l, [this](BaseTrap* t) { journal.push_back("fired " + t->Owner().Name()); });
  }

 public:
  SpikeTrap& Spikes(const std::string& name) { return *InLevel(name).GetComponent<SpikeTrap>(); }
  template <class T = engine::Collider>
  T& Part(const std::string& path) {
    return *InLevel(path).GetComponent<T>();
  }
  // The prisoner's own trigger volume.
  engine::Collider& Body(const std::string& name) { return *InLevel(name).GetComponent<engine::Collider>(); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

}  // namespace objecttest
