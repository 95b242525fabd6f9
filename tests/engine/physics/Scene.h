/*
 * Builds small physics worlds and turns the hooks that run in them into one string a test can
 * compare. Every object made by Object carries a Journal, and all Journals append to the same
 * vector, so the tokens stand in the order in which the hooks ran. Box and Body add components to
 * such an object, Step advances the world, and Log joins the tokens with spaces.
 */
#pragma once
// A world with the physics service, objects that journal their physics hooks, and fixed steps.
// Journal tokens: "A+B" (A's components saw B begin overlapping), "A-B" (end), "A*B" (contact); "|" per step.
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Contact.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Services.h"

namespace physicstest {

using engine::Vec3;

class Journal : public engine::Component {
 public:
  explicit Journal(std::vector<std::string>& out) : out_(out) {}
  void OnTriggerBegin(engine::Collider& other) override { Note("+", other); }
  void OnTriggerEnd(engine::Collider& other) override { Note("-", other); }
  // Keeps the contact itself besides the token, for tests that look at its details.
  void OnContact(const engine::Contact& c) override {
    Note("*", *c.other);
    contacts.push_back(c);
  }
  std::vector<engine::Contact> contacts;

 private:
  void Note(const char* what, engine::Collider& other) { out_.push_back(Owner().Name() + what + other.Owner().Name()); }
  std::vector<std::string>& out_;
};

struct Scene {
  engine::World world;
  // The initializer uses world, so this member has to stay declared after it.
  engine::Physics& physics = engine::CreateServices(world).Get<engine::Physics>();
  std::vector<std::string> journal;

  // An object at a world position, journaling its hooks.
  engine::SceneObject& Object(const char* name, const Vec3& position, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world.CreateObject(name, parent);
    // The position is set after the object has its parent, and therefore counts in world space for
    // children too.
    o.GetTransform().SetPosition(position);
    o.AddComponent<Journal>(journal);
    return o;
  }
  engine::BoxCollider& Box(engine::SceneObject& o, bool trigger = false, const Vec3& size = Vec3(1.f)) {
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }
  engine::RigidBody& Body(engine::SceneObject& o, bool kinematic, float mass = 1.f) {
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetKinematic(kinematic);
    body.SetMass(mass);
    return body;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The bar goes in before the frame runs, so a token belongs to the step whose bar precedes
      // it.
      journal.push_back("|");
      world.Frame(world.GetTime().fixedDeltaTime);
    }
  }
  std::string Log() const {
    std::ostringstream s;
    for (std::size_t i = 0; i < journal.size(); ++i) s << (i ? " " : "") << journal[i];
    return s.str();
  }
};

}  // namespace physicstest
