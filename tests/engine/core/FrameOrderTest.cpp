/*
 * Checks the order in which one world frame runs services, component hooks and routines, by
 * letting each write a line into a shared journal and comparing it with the expected lines. The
 * tests usually run one frame first, so that creation and first-frame hooks are over, then clear
 * the journal and record the frame they are about. Components hold the journal by reference, so it
 * has to live longer than the world. Other tests cover the number of physics steps, pause and
 * quit, and changes made in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Recorder;

namespace {

// Writes the stage it is called at into the journal.
class StageProbe : public Service {
 public:
  explicit StageProbe(World&) {}
  void RunStage(Stage s) override {
    static const char* names[] = {"input",  "physics",   "interpolation", "tweens",
                                  "agents", "animators", "cameras",       "render"};
    // The stage's numeric value is the index, so the names must stay in the order of the
    // enumerators, one for each. The journal is null until a test sets it, and stages run before
    // that are not recorded.
    if (journal) journal->push_back(std::string("service:") + names[static_cast<int>(s)]);
  }
  std::vector<std::string>* journal = nullptr;
};

class RoutineProbe : public Component {
 public:
  explicit RoutineProbe(std::vector<std::string>& j) : journal(j) {}
  void OnFirstFrame() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      // Waiting comes before writing, so starting the routine records nothing; each later
      // resumption adds one line and waits again.
      co_await NextFrame{};
      journal.push_back("routine");
    }
  }
  std::vector<std::string>& journal;
};

TEST(FrameOrder, StagesAndHooksRunInTheDocumentedOrder) {
  std::vector<std::string> journal;
  World world;
  // With the frame time equal to the step, "a:step" and "service:physics" appear once each in the
  // expected list.
  world.GetTime().fixedDeltaTime = 1.f / 60.f;  // exactly one physics step per frame
  world.Get<StageProbe>().journal = &journal;
  SceneObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(journal, "a");
  o.AddComponent<RoutineProbe>(journal);
  world.Frame(1.f / 60.f);
  journal.clear();
  world.Frame(1.f / 60.f);
  const std::vector<std::string> expected = {
      "service:input",  "a:step",         "service:physics",   "a:frame", "routine",         "service:interpolation",
      "service:tweens", "service:agents", "service:animators", "a:late",  "service:cameras", "service:render"};
  EXPECT_EQ(journal, expected);
}

TEST(FrameOrder, CreationHooksRunAtOnceAndFirstFrameOnTheNextPass) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled"}));
  world.Frame(1.f / 60.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "a:first", "a:frame", "a:late"}));
}

TEST(FrameOrder, EveryFrameHooksFollowCreationOrder) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  world.CreateObject("x").AddComponent<Recorder>(journal, "1");
  SceneObject& y = world.CreateObject("y");
  world.CreateObject("z").AddComponent<Recorder>(journal, "2");
  // The object y is older than z, but its component is added last. It must run last, which shows
  // that the order of components counts, not that of their objects.
  y.AddComponent<Recorder>(journal, "3");
  world.Frame(0.f);
  journal.clear();
  world.Frame(0.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"1:frame", "2:frame", "3:frame", "1:late", "2:late", "3:late"}));
}

class Idle : public Component {};

// Among many components whose every-frame hooks are empty, the few that run are found wherever they stand.
TEST(FrameOrder, EveryRunnerAmongIdleComponentsRunsInOrder) {
  // The positions cover the first and last of the 24 components, both sides of 8 and of 16,
  // neighbours and wide gaps.
  const std::vector<int> runnerSets[] = {{0}, {7}, {8}, {7, 8, 9}, {15, 16}, {23}, {0, 5, 12, 20, 23}};
  for (const std::vector<int>& runners : runnerSets) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
    World world;
    std::vector<std::string> expected;
    for (int i = 0; i < 24; ++i) {
      SceneObject& o = world.CreateObject("o");
      if (std::find(runners.begin(), runners.end(), i) == runners.end()) {
        o.AddComponent<Idle>();
        continue;
      }
      o.AddComponent<Recorder>(journal, std::to_string(i));
      expected.push_back(std::to_string(i) + ":frame");
    }
    world.Frame(0.f);
    journal.clear();
    world.Frame(0.f);
    // Drops the late hooks, which the expected list leaves out; what remains must keep its order.
    std::erase_if(journal, [](const std::string& e) { return !e.ends_with(":frame"); });
    EXPECT_EQ(journal, expected) << "runners from " << runners.front() << " to " << runners.back();
  }
}

TEST(FrameOrder, PhysicsStepsFollowScaledTime) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  world.CreateObject("o").AddComponent<Recorder>(journal, "a");
  world.Frame(0.f);
  // Counts the journal afresh at each call, so clearing it restarts the count.
  auto steps = [&] { return std::count(journal.begin(), journal.end(), "a:step"); };
  for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
  // The journal still includes the opening frame of zero length, so this also shows that such a
  // frame takes no step.
  EXPECT_EQ(steps(), 50);  // 1 s of 0.02 s steps
  journal.clear();
  world.GetTime().timeScale = 0.f;
  for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
  EXPECT_EQ(steps(), 0);
}

TEST(FrameOrder, PauseAndQuitReachEveryComponent) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  SceneObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(journal, "a");
  Recorder& b = o.AddComponent<Recorder>(journal, "b");
  // Disabled on purpose: pause, resume and quit must reach this component although it gets no
  // frames. Clearing the journal next removes the line that disabling writes.
  b.SetEnabled(false);
  journal.clear();
  world.AppPause(true);
  world.AppPause(false);
  world.AppQuit();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:pause", "b:pause", "a:resume", "b:resume", "a:quit", "b:quit"}));
}

// Runs `act` once, from its first every-frame hook after it is armed.
class Switcher : public Component {
 public:
  void OnFrame() override {
    // The exchange empties `act` before the call, so the action runs once even if this hook is
    // entered again. The function taken out stays alive as a temporary until the call ends.
    if (act) std::exchange(act, nullptr)();
  }
  std::function<void()> act;
};

// What an earlier component's every-frame hook does to a later one, and what the later one then receives in the
// same pass.
struct MidPassCase {
  const char* name;
  bool laterStartsDisabled;
  std::function<void(Recorder& later)> act;
  std::vector<std::string> later;
};
void PrintTo(const MidPassCase& c, std::ostream* os) { *os << c.name; }

class MidPassChange : public ::testing::TestWithParam<MidPassCase> {};

TEST_P(MidPassChange, TakesEffectForTheLaterComponentsOfThePass) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
  World world;
  // Created before the Recorder, so its hook runs earlier in the pass and its action can still
  // affect what the Recorder receives.
  Switcher& switcher = world.CreateObject("first").AddComponent<Switcher>();
  Recorder& later = world.CreateObject("later").AddComponent<Recorder>(journal, "b");
  // Uses up the first-frame hook, which is why the "Enabled" case expects no "b:first" when the
  // component returns.
  world.Frame(0.f);
  if (GetParam().laterStartsDisabled) later.SetEnabled(false);
  world.Frame(0.f);
  journal.clear();
  // Armed after the journal is cleared, so the action runs in the one frame recorded. A component
  // disabled there must miss its frame and late hooks at once; one enabled there must get both in
  // the same frame.
  switcher.act = [&later] { GetParam().act(later); };
  world.Frame(0.f);
  EXPECT_EQ(journal, GetParam().later);
}

INSTANTIATE_TEST_SUITE_P(
    FrameOrder, MidPassChange,
    ::testing::Values(
        MidPassCase{"Disabled", false, [](Recorder& b) { b.SetEnabled(false); }, {"b:disabled"}},
        MidPassCase{"Enabled", true, [](Recorder& b) { b.SetEnabled(true); }, {"b:enabled", "b:frame", "b:late"}},
        MidPassCase{"ObjectDeactivated", false, [](Recorder& b) { b.Owner().SetActive(false); }, {"b:disabled"}},
        MidPassCase{"DestroyedLeavesAtOnce", false, [](Recorder& b) { b.GetWorld().Destroy(b); },
                    {"b:disabled", "b:destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
