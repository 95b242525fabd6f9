// A level built from its colliders: two agents with kinematic bodies walk round a wall, one through a trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavSceneInput.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/navigation/NavFixture.h"

namespace navtest {
namespace {

using engine::SceneObject;

constexpr int kFloorLayer = 8;

// Writes trigger events into the test's own vector in the order they arrive, each with the name of
// the object that entered or left.
class TriggerLog : public engine::Component {
 public:
  explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerBegin(engine::Collider& other) override { log_.push_back("begin " + other.Owner().Name()); }
  void OnTriggerEnd(engine::Collider& other) override { log_.push_back("end " + other.Owner().Name()); }

 private:
  std::vector<std::string>& log_;
};

// Level parts are children of one object and walkers are not, so gathering from that object takes
// in the level without the agents.
class NavLevel : public NavFixture {
 protected:
  SceneObject& Part(const char* name, const Vec3& at, const Vec3& size, int layer = 0) {
    SceneObject& o = world.CreateObject(name, &level);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }

  engine::NavAgent& Walker(const char* name, const Vec3& at) {
    SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    // A kinematic body is moved by its transform and not by forces, so the agent alone decides
    // where it goes while its collider can still set off triggers.
    o.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& body = o.AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.4f);
    // The capsule is 2 units high; raising its centre by 1 puts the object's origin, which the
    // agent keeps on the floor, at its lower end.
    body.SetCenter(Vec3(0.f, 1.f, 0.f));
    return o.AddComponent<engine::NavAgent>();
  }

  SceneObject& level = world.CreateObject("Level");
};

TEST_F(NavLevel, AgentsWalkRoundTheWallAndOneCrossesTheTrigger) {
  Part("Floor", Vec3(0.f, -0.1f, 0.f), Vec3(20.f, 0.2f, 20.f), kFloorLayer);
  // The wall spans x from -6 to 6, and the gate below spans x from 6 to 8, just past its right
  // end.
  Part("Wall", Vec3(0.f, 1.f, 0.f), Vec3(12.f, 2.f, 0.3f));
  std::vector<std::string> log;
  SceneObject& gate = Part("Gate", Vec3(7.f, 1.f, 0.f), Vec3(2.f, 2.f, 2.f));
  // Set before the level is gathered: a solid box here would become an obstacle, and the way round
  // the right end would no longer lead through it.
  gate.GetComponent<engine::BoxCollider>()->SetTrigger(true);
  gate.AddComponent<TriggerLog>(log);

  // Only parts on the floor layer become walkable; the wall, on layer 0, becomes an obstacle.
  const engine::NavBuildResult built = engine::BuildNavData(engine::GatherNavInput(level, {1u << kFloorLayer}));
  ASSERT_TRUE(built.data) << built.error;
  nav.AddData(built.data);

  // Each takes the nearer end of the wall: the right one passes the gate, the left one does not.
  engine::NavAgent& right = Walker("Right", Vec3(3.f, 0.f, -5.f));
  engine::NavAgent& left = Walker("Left", Vec3(-3.f, 0.f, -5.f));
  ASSERT_TRUE(right.SetDestination(Vec3(3.f, 0.f, 5.f)));
  ASSERT_TRUE(left.SetDestination(Vec3(-3.f, 0.f, 5.f)));
  // Corner 1 is the first turn, so its x shows which end of the wall was chosen.
  EXPECT_GT(right.Corners()[1].x, 6.f);
  EXPECT_LT(left.Corners()[1].x, -6.f);

  RunUntil([&] { return !right.HasPath() && !left.HasPath(); }, 900);
  RunFrames(5);
  EXPECT_LT(Flat(right.GetTransform().Position(), Vec3(3.f, 0.f, 5.f)), 0.05f);
  EXPECT_LT(Flat(left.GetTransform().Position(), Vec3(-3.f, 0.f, 5.f)), 0.05f);
  // The whole log is compared, so a repeated event or an entry from the left agent would fail the
  // test.
  EXPECT_EQ(log, (std::vector<std::string>{"begin Right", "end Right"}));
}

}  // namespace
}  // namespace navtest
