/*
 * Builds prisoners as level JSON and turns the events about them into plain strings that tests can
 * compare. A test puts the text from Inmate into the level it loads, then reaches the resulting
 * objects by name through the fixture's accessors, which follow the same child paths that the JSON
 * lays down. The constructor registers the materials that text refers to and subscribes the
 * journal before the test body runs, so events raised while a level loads are recorded too.
 * Renaming a child in the JSON means changing the accessors with it.
 */
#pragma once
// Prisoners with everything the roles show and use: a two-slot body renderer, a ragdoll with one pelvis bone, a
// pointer effect, a trigger volume on a kinematic body, the upright figure that rays see (0.25 in radius; it and
// the pelvis on the prisoner's layer) and a follower component; the scheduler runs, and a journal records the channels about
// prisoners.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "src/core/InvokeHandler.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/BaseTrap.h"
#include "src/services/AudioManager.h"
#include "tests/game/characters/CharacterFixture.h"

namespace chartest {

using Client::Scripts::BaseSecurity;
using Client::Scripts::BaseTrap;
using Client::Scripts::Managers::AudioManager;

// A prisoner at `at` on `layer`; `player` and `follower` hold extra fields of its BasePlayer and BaseFollower.
inline std::string Inmate(const std::string& name, const Vec3& at, const std::string& player = "",
                          const std::string& follower = "", const std::string& layer = "Player") {
  // Prefix for references to the prisoner's own parts: for the name Bob, the animator field
  // becomes @Bob/Model:Animator.
  const std::string n = "@" + name;
  // Adds the separating comma only when there are extra fields, since a trailing comma would make
  // the JSON invalid.
  const auto extra = [](const std::string& fields) { return fields.empty() ? std::string() : ", " + fields; };
  // Name, layer and extra fields are spliced in unescaped, so they must already be valid JSON
  // text. The layer goes to the root, the pelvis and the upright figure, while _playersLayer stays
  // Player, so another layer puts the prisoner outside that mask.
  return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": )" + Vec(at) + R"(, "components": [
      {"type": "BasePlayer", "_navAgent": ")" + n + R"(:NavAgent", "_animator": ")" + n + R"(/Model:Animator",
       "_pointerParticleSystem": ")" + n + R"(/Pointer:ParticleMarker", "_ragDoll": ")" + n + R"(:RagDoll",
       "_playersLayer": ["Player"], "_renderer": ")" + n + R"(/Model/Pelvis/Body:MeshRenderer",
       "_leadMat": "materials/lead.json", "_freeMat": "materials/free.json", "_prisonerMat": "materials/prisoner.json",
       "_deadMat": "materials/dead.json", "RigidbodyPelvic": ")" + n + R"(/Model/Pelvis:RigidBody")" + extra(player) + R"(},
      {"type": "NavAgent", "updateRotation": false},
      {"type": "RigidBody", "isKinematic": true},
      {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.6, "height": 2},
      {"type": "RagDoll", "_rigidbodies": [")" + n + R"(/Model/Pelvis:RigidBody"], "_animator": ")" + n + R"(/Model:Animator",
       "_standing": [")" + n + R"(/Figure:CapsuleCollider"]},
      {"type": "BaseFollower", "_player": ")" + n + R"(:BasePlayer")" + extra(follower) + R"(}],
    "children": [
      {"name": "Model", "components": [{"type": "Animator", "kind": "Prisoner"}], "children": [
        {"name": "Pelvis", "layer": ")" + layer + R"(", "position": [0, 0.9, 0], "components": [{"type": "RigidBody", "mass": 5, "isKinematic": true},
          {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8}], "children": [
          {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "capsule", "materials": ["materials/plain.json", "materials/plain.json"]}]}]}]},
      {"name": "Figure", "layer": ")" + layer + R"(", "components": [
        {"type": "CapsuleCollider", "isQueryOnly": true, "center": [0, 0.95, 0], "radius": 0.25, "height": 1.9}]},
      {"name": "Pointer", "active": false, "components": [{"type": "ParticleMarker"}]}]})";
}

// The accessors dereference what they find, so the named prisoner must already be in the loaded
// level.
class InmateFixture : public CharacterFixture {
 protected:
  InmateFixture() {
    // These are the five materials that the Inmate text names. They share one grey, so tests tell
    // them apart by path and not by colour.
    for (const char* m : {"lead", "free", "prisoner", "dead", "plain"})
      extraFiles[std::string("materials/") + m + ".json"] = R"({"color": [0.5, 0.5, 0.5, 1]})";
    world.CreateObject("Scheduler").AddComponent<InvokeHandler>();
    auto& l = MakeListener("Journal");
    // The channels are static and outlive a single test, while these lambdas capture the fixture,
    // so they must not be called once it is gone.
    BaseFollower::OnPlayerFree.Sub(&l, [this](BasePlayer* p) { journal.push_back("free " + p->Owner().Name()); });
    BaseFollower::Lead.Sub(&l, [this](engine::Ref<BasePlayer> p) { journal.push_back("lead " + (p ? p->Owner().Name() : "none")); });
    // The trap may be null: a death without one is logged as "dead Bob", and one on a trap called
    // Saw as "dead Bob on Saw".
    GameManager::OnPlayerDead.Sub(&l, [this](BasePlayer* p, BaseTrap* t) {
      journal.push_back("dead " + p->Owner().Name() + (t ? " on " + t->Owner().Name() : ""));
    });
    using Client::Scripts::Managers::SoundType;
    // The enum value indexes the name table directly, so the table has to list its names in the
    // order of the values, from zero.
    AudioManager::OnSoundRequested.Sub(&l, [this](SoundType t) {
      journal.push_back("sound " + std::string(engine::EnumNames<SoundType>::names[static_cast<int>(t)]));
    });
  }

  // The material paths of the body's slots.
  std::vector<std::string> Looks(const std::string& name) {
    // One path for each slot, in slot order, so the result compares directly with Both.
    std::vector<std::string> paths;
    for (auto& m : InLevel(name + "/Model/Pelvis/Body").GetComponent<engine::MeshRenderer>()->Materials())
      paths.push_back(m.path);
    return paths;
  }
  // The expected looks when both slots of the body carry the same material.
  static std::vector<std::string> Both(const std::string& material) {
    return {"materials/" + material + ".json", "materials/" + material + ".json"};
  }
  engine::RigidBody& Pelvis(const std::string& name) {
    return *InLevel(name + "/Model/Pelvis").GetComponent<engine::RigidBody>();
  }
  // Inside the class this name hides the type of the same name, which is why the type is written
  // with its namespace.
  engine::Animator& Animator(const std::string& name) { return *InLevel(name + "/Model").GetComponent<engine::Animator>(); }
  bool PointerShown(const std::string& name) { return InLevel(name + "/Pointer").IsActiveSelf(); }
  BaseFollower& Follower(const std::string& name) { return *InLevel(name).GetComponent<BaseFollower>(); }
  // A trap on a new root object of that name.
  BaseTrap& Trap(const std::string& name, bool ragDollOnStart, bool raycast = false) {
    // The flags are set before another frame runs, so the trap's first frame already sees them.
    auto& t = world.CreateObject(name).AddComponent<BaseTrap>();
    t.RagDollOnStart = ragDollOnStart;
    t.IsRaycastTrap = raycast;
    return t;
  }

  // Entries stay in the order the events were published, across all four channels.
  gametest::Journal journal;
};

}  // namespace chartest
