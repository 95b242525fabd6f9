#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Recorder;
using Journal = std::vector<std::string>;

namespace {

TEST(Activation, InactiveObjectRunsCreationAtFirstActivation) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& o = world.CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Recorder>(j, "a");
  world.Frame(0.f);
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  EXPECT_EQ(j, (Journal{"a:created", "a:enabled"}));
  world.Frame(0.f);
  EXPECT_EQ(j, (Journal{"a:created", "a:enabled", "a:first", "a:frame", "a:late"}));
  j.clear();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(j, (Journal{"a:disabled", "a:enabled"}));  // creation runs once
}

TEST(Activation, InactiveParentHidesChildren) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& p = world.CreateObject("p");
  SceneObject& c = world.CreateObject("c", &p);
  c.AddComponent<Recorder>(j, "c");
  j.clear();
  p.SetActive(false);
  EXPECT_TRUE(c.IsActiveSelf());
  EXPECT_FALSE(c.IsActiveInHierarchy());
  world.Frame(0.f);
  EXPECT_EQ(j, (Journal{"c:disabled"}));
  c.SetActive(false);
  p.SetActive(true);  // the child's own flag still holds it back
  EXPECT_EQ(j, (Journal{"c:disabled"}));
}

TEST(Activation, DisabledComponentIsCreatedButRunsNoFrames) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& o = world.CreateObject("o");
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>(j, "a");
  r.SetEnabled(false);
  o.SetActive(true);
  world.Frame(0.f);
  EXPECT_EQ(j, (Journal{"a:created"}));
  r.SetEnabled(true);
  world.Frame(0.f);
  EXPECT_EQ(j, (Journal{"a:created", "a:enabled", "a:first", "a:frame", "a:late"}));
}

TEST(Activation, BuildingDefersHooksUntilFinished) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& root = world.BeginObject("root");
  SceneObject& child = world.CreateObject("child", &root);
  root.AddComponent<Recorder>(j, "r");
  child.AddComponent<Recorder>(j, "c");
  EXPECT_TRUE(j.empty());
  world.FinishBuilding(root);
  EXPECT_EQ(j, (Journal{"r:created", "r:enabled", "c:created", "c:enabled"}));
}

TEST(Activation, ReparentingUnderAnInactiveObjectDeactivates) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& hidden = world.CreateObject("hidden");
  hidden.SetActive(false);
  SceneObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(j, "o");
  j.clear();
  o.SetParent(&hidden);
  EXPECT_EQ(j, (Journal{"o:disabled"}));
  EXPECT_EQ(world.Roots().size(), 1u);
}

// Moves its own object to the root when it is created.
class Detacher : public Component {
 public:
  void OnCreated() override { Owner().SetParent(nullptr); }
};

TEST(Activation, AChildThatMovesAwayDuringActivationSkipsNoSibling) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& p = world.CreateObject("p");
  p.SetActive(false);
  world.CreateObject("a", &p).AddComponent<Detacher>();
  world.CreateObject("b", &p).AddComponent<Recorder>(j, "b");
  world.CreateObject("c", &p).AddComponent<Recorder>(j, "c");
  p.SetActive(true);
  EXPECT_EQ(j, (Journal{"b:created", "b:enabled", "c:created", "c:enabled"}));
  EXPECT_EQ(world.Roots().size(), 2u);
}

}  // namespace
