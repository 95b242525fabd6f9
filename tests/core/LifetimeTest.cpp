/*
 * Checks that destruction is deferred: a destroyed object or component stays usable until the
 * current or next World::Frame ends, and after that a Ref to it reads as null. Each test builds
 * its own World and steps it with a zero time step, since only the frame boundary matters here.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/core/Recorder.h"

using namespace engine;
using coretest::Recorder;

namespace {

// Destroys its victim from inside a frame, then records whether the Ref, the name and the lookup
// by name still work. On later frames the Ref is empty and the early return keeps the recorded
// result.
class Destroyer : public Component {
 public:
  Ref<SceneObject> victim;
  bool sawVictimAlive = false;
  void OnFrame() override {
    if (!victim) return;
    GetWorld().Destroy(*victim);
    sawVictimAlive = victim && victim->Name() == "victim" && GetWorld().Find("victim") != nullptr;
  }
};

TEST(Lifetime, DestroyTakesEffectAtTheEndOfTheFrame) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& victim = world.CreateObject("victim");
  Recorder& rec = victim.AddComponent<Recorder>(journal, "v");
  auto& d = world.CreateObject("d").AddComponent<Destroyer>();
  d.victim = &victim;
  Ref<Recorder> recRef(&rec);
  world.Frame(0.f);
  EXPECT_TRUE(d.sawVictimAlive);
  EXPECT_EQ(d.victim, nullptr);
  EXPECT_EQ(recRef, nullptr);
  EXPECT_EQ(world.Find("victim"), nullptr);
  // The last two entries fix the order of the hooks: disabled comes before destroyed.
  EXPECT_EQ(journal.back(), "v:destroyed");
  EXPECT_EQ(journal[journal.size() - 2], "v:disabled");
}

TEST(Lifetime, DestroyingAParentTakesItsChildren) {
  World world;
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent);
  Ref<SceneObject> c(&child);
  world.Destroy(parent);
  EXPECT_TRUE(c);
  world.Frame(0.f);
  EXPECT_FALSE(c);
  EXPECT_TRUE(world.Roots().empty());
}

TEST(Lifetime, RefIdentityOutlivesTheTarget) {
  World world;
  SceneObject& a = world.CreateObject("a");
  Ref<SceneObject> r1(&a), r2(&a);
  // The id is kept to show that it is not given to the next object created, and that the dead Ref
  // still reports it.
  const ObjectId id = r1.Id();
  EXPECT_EQ(r1, r2);
  world.Destroy(a);
  world.Frame(0.f);
  SceneObject& b = world.CreateObject("b");
  EXPECT_NE(Ref<SceneObject>(&b).Id(), id);
  EXPECT_EQ(r1.Id(), id);
  EXPECT_FALSE(r1);
}

TEST(Lifetime, DestroyingAComponentLeavesItsObject) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& o = world.CreateObject("o");
  Recorder& r = o.AddComponent<Recorder>(journal, "r");
  world.Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), &r);
  world.Frame(0.f);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(o.Components().empty());
}

}  // namespace
