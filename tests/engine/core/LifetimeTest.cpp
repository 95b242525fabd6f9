/*
 * Checks when objects and components that World::Destroy was called on really go. Each test steps
 * a World by hand with Frame, and a destroyed target has to stay reachable until that frame ends.
 * Recorder components write their hooks into a journal of "tag:hook" strings, which the
 * expectations compare or count. Helper components and a service make the destroy call from inside
 * a running frame, so the moment of the call is tested along with the result. After a frame only a
 * Ref can be asked about a dead target, since plain references to it dangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Recorder;

namespace {

class Destroyer : public Component {
 public:
  Ref<SceneObject> victim;
  bool sawVictimAlive = false;
  void OnFrame() override {
    // The Ref turns null once the victim is gone, so a later frame returns here and cannot
    // overwrite the flag.
    if (!victim) return;
    GetWorld().Destroy(*victim);
    // Read after Destroy on purpose: the flag shows that the call itself neither clears the Ref
    // nor takes the name out of the world's lookup.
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
  // A zero time step is enough: the every-frame hook still runs, and the end of the frame still
  // carries out the destroy.
  world.Frame(0.f);
  EXPECT_TRUE(d.sawVictimAlive);
  EXPECT_EQ(d.victim, nullptr);
  EXPECT_EQ(recRef, nullptr);
  EXPECT_EQ(world.Find("victim"), nullptr);
  // Only the last two entries are fixed, disabled before destroyed; what the recorder logged
  // earlier is left open.
  EXPECT_EQ(journal.back(), "v:destroyed");
  EXPECT_EQ(journal[journal.size() - 2], "v:disabled");
}

// When in its frame an object is destroyed: from a service's input stage (where a restart request is handled), or
// from the physics-step or every-frame hook of a component that runs before it.
enum class Moment { Input, PhysicsStep, Frame };

class InputStageDestroyer : public Service {
 public:
  explicit InputStageDestroyer(World& w) : world(w) {}
  void RunStage(Stage s) override {
    // Acts in the input stage alone, ahead of the physics-step and every-frame hooks, which is why
    // the Input case expects no victim hooks before the strike.
    if (s == Stage::Input && victim) world.Destroy(*victim);
  }
  World& world;
  Ref<SceneObject> victim;
};

// Strikes from one of two hooks, chosen by moment. With Moment::Input neither hook matches, and
// the service does the destroying instead.
class HookDestroyer : public Component {
 public:
  Moment moment = Moment::Frame;
  Ref<SceneObject> victim;
  void OnPhysicsStep() override {
    if (moment == Moment::PhysicsStep) Strike();
  }
  void OnFrame() override {
    if (moment == Moment::Frame) Strike();
  }

 private:
  // The null check matters in the test's first frame, which runs before a victim is set.
  void Strike() {
    if (victim) GetWorld().Destroy(*victim);
  }
};

// Notes, late in the frame, whether the victim can still be found and reached.
class Witness : public Component {
 public:
  Ref<SceneObject> victim;
  bool found = false;
  void OnLateFrame() override {
    // In a frame without a destroy request the last condition fails, so found can become true only
    // in the frame under test.
    found = victim && GetWorld().Find("victim") == victim.Get() && victim->FindChild("child") &&
            victim->GetComponent<Recorder>() && victim->IsDestroyRequested();
  }
};

struct LeaveCase {
  const char* name;
  Moment moment;
  std::vector<std::string> before;  // the hooks of that frame that came before the moment
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingPlay : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingPlay, ADestroyedObjectTakesNoFurtherHooksButAnswersQueriesToTheFrameEnd) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  world.GetTime().fixedDeltaTime = 1.f / 60.f;  // one physics step a frame
  auto& service = world.Get<InputStageDestroyer>();
  auto& destroyer = world.CreateObject("destroyer").AddComponent<HookDestroyer>();
  SceneObject& victim = world.CreateObject("victim");
  victim.AddComponent<Recorder>(journal, "v");
  world.CreateObject("child", &victim).AddComponent<Recorder>(journal, "c");
  auto& witness = world.CreateObject("witness").AddComponent<Witness>();
  witness.victim = &victim;
  // A first frame without a victim gets the start-up hooks out of the way, so the cleared journal
  // holds only the frame under test.
  world.Frame(1.f / 60.f);
  journal.clear();

  // Just one of the two Refs receives the victim, so each case destroys it from a single place.
  destroyer.moment = GetParam().moment;
  (GetParam().moment == Moment::Input ? service.victim : destroyer.victim) = &victim;
  world.Frame(1.f / 60.f);
  std::vector<std::string> expected = GetParam().before;
  // The whole subtree is disabled, parent first, before the first destroyed hook. For
  // InAnEarlierFrameHook the full list is v:step, c:step, v:disabled, c:disabled, v:destroyed,
  // c:destroyed; one extra hook after the strike would break the match.
  expected.insert(expected.end(), {"v:disabled", "c:disabled", "v:destroyed", "c:destroyed"});
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(witness.found) << "it is there, and found, until the frame ends";
  EXPECT_EQ(world.Find("victim"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lifetime, LeavingPlay,
                         ::testing::Values(LeaveCase{"InTheInputStage", Moment::Input, {}},
                                           LeaveCase{"InAnEarlierPhysicsStepHook", Moment::PhysicsStep, {}},
                                           LeaveCase{"InAnEarlierFrameHook", Moment::Frame, {"v:step", "c:step"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifetime, ADestroyedObjectCannotComeBackIntoPlay) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& victim = world.CreateObject("victim");
  Recorder& v = victim.AddComponent<Recorder>(journal, "v");
  SceneObject& moved = world.CreateObject("moved");
  moved.AddComponent<Recorder>(journal, "m");
  world.Frame(0.f);
  journal.clear();
  // The component stops counting as active with the request itself, before a frame has run.
  world.Destroy(victim);
  EXPECT_FALSE(v.IsActiveAndEnabled());
  victim.SetActive(false);
  victim.SetActive(true);
  v.SetEnabled(false);
  v.SetEnabled(true);
  victim.AddComponent<Recorder>(journal, "late");
  world.CreateObject("child", &victim).AddComponent<Recorder>(journal, "born");
  moved.SetParent(&victim);  // goes with it
  world.Frame(0.f);
  // The toggles add no second v:disabled, and "late" and "born" leave no entry at all, because
  // they joined an object that was already on its way out.
  EXPECT_EQ(journal, (std::vector<std::string>{"v:disabled", "m:disabled", "v:destroyed", "m:destroyed"}));
  EXPECT_TRUE(world.Roots().empty());
}

TEST(Lifetime, DestroyingAParentTakesItsChildren) {
  World world;
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent);
  Ref<SceneObject> c(&child);
  world.Destroy(parent);
  // The child outlives the call just as its parent does; the end of the frame clears both.
  EXPECT_TRUE(c);
  world.Frame(0.f);
  EXPECT_FALSE(c);
  EXPECT_TRUE(world.Roots().empty());
}

TEST(Lifetime, RefIdentityOutlivesTheTarget) {
  World world;
  SceneObject& a = world.CreateObject("a");
  Ref<SceneObject> r1(&a), r2(&a);
  const ObjectId id = r1.Id();
  EXPECT_EQ(r1, r2);
  world.Destroy(a);
  world.Frame(0.f);
  // The new object may land in the memory the old one had, so the ids must differ even if the
  // addresses do not.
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

TEST(Lifetime, TheCurrentWorldIsTheNewestOneStillAlive) {
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  a.reset();  // out of order: b is still the newest
  EXPECT_EQ(World::Newest(), b.get());
  b.reset();
  EXPECT_EQ(World::Newest(), nullptr);
}

// Runs `change` from its destroyed hook.
class TreeChanger : public Component {
 public:
  // Must be set before the component is destroyed: calling an empty std::function throws.
  std::function<void(TreeChanger&)> change;
  void OnDestroyed() override { change(*this); }
};

struct TreeChange {
  const char* name;
  std::vector<const char*> siblings;  // recorded children of the dying parent after the changer
  std::function<void(TreeChanger&, std::vector<std::string>&)> change;
  std::vector<const char*> endedOnce;  // hooks that must each appear once
  std::vector<const char*> never = {};  // hooks that must not appear
};

class DyingTree : public ::testing::TestWithParam<TreeChange> {};

TEST_P(DyingTree, DestroyedHooksThatChangeItStillEndEveryComponentOnce) {
  const TreeChange& t = GetParam();
  std::vector<std::string> journal;
  World world;
  SceneObject& parent = world.CreateObject("p");
  SceneObject& a = world.CreateObject("a", &parent);
  for (const char* name : t.siblings) world.CreateObject(name, &parent).AddComponent<Recorder>(journal, name);
  // The lambda holds t and journal by reference; it runs inside the Frame call below, while both
  // are alive.
  a.AddComponent<TreeChanger>().change = [&](TreeChanger& self) { t.change(self, journal); };
  world.Destroy(parent);
  world.Frame(0.f);
  EXPECT_TRUE(world.Roots().empty());
  // Counting leaves the order of the hooks open. A walk over the children that the change upsets
  // would show up as 0 (skipped) or 2 (visited twice).
  for (const char* hook : t.endedOnce) EXPECT_EQ(std::count(journal.begin(), journal.end(), hook), 1) << hook;
  for (const char* hook : t.never) EXPECT_EQ(std::count(journal.begin(), journal.end(), hook), 0) << hook;
}

INSTANTIATE_TEST_SUITE_P(
    Lifetime, DyingTree,
    ::testing::Values(
        // A child born into the dying tree goes with it without ever coming into play.
        TreeChange{"NewChildOfTheParent", {"b"},
                   [](TreeChanger& self, std::vector<std::string>& journal) {
                     self.GetWorld().CreateObject("d", self.Owner().Parent()).AddComponent<Recorder>(journal, "d");
                   },
                   {"b:destroyed"}, {"d:created", "d:destroyed"}},
        TreeChange{"LaterSiblingMovesUnderTheHooksObject", {"b", "c"},
                   [](TreeChanger& self, std::vector<std::string>&) {
                     // Here c moves from a place still to be visited to one below the object whose
                     // hook is running, so it could be missed or met twice.
                     self.Owner().Parent()->FindChild("c")->SetParent(&self.Owner());
                   },
                   {"b:destroyed", "c:destroyed"}},
        TreeChange{"NewChildDestroyedAtOnce", {"b"},
                   [](TreeChanger& self, std::vector<std::string>& journal) {
                     SceneObject& d = self.GetWorld().CreateObject("d", self.Owner().Parent());
                     d.AddComponent<Recorder>(journal, "d");
                     // The child lies in a tree that is already going, so this request must not
                     // end it a second time.
                     self.GetWorld().Destroy(d);
                   },
                   {"b:destroyed"}, {"d:created", "d:destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
