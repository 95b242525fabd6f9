/*
 * Drives the static calls of InvokeHandler against a fresh world and checks when queued callbacks
 * run, in which order, and how entries leave the queue. The fixture adds one scheduler object,
 * tests queue calls, and world.Frame moves the clock and runs a pass over what is due. Caller
 * components serve as callback targets, while their objects are the owners by which entries are
 * found and cancelled. With the default half-second frame the due times are multiples of 0.5, so
 * recorded clock values compare exactly.
 */
#include <fmt/format.h>

#include "src/core/InvokeHandler.h"
#include "tests/game/core/GameFixture.h"

using gametest::GameFixture;

namespace {

// Owns scheduled calls and notes the scheduler clock at every run of Tick.
class Caller : public engine::Component {
 public:
  void Tick() { runs.push_back(InvokeHandler::CurrentTime()); }
  void Other() { ++others; }
  // Builds a new callback at each call. Cancelling still finds the queued one, because member
  // callbacks match by object and member function.
  InvokeHandler::Callback TickCallback() { return {this, &Caller::Tick}; }
  std::vector<float> runs;
  int others = 0;
};

class InvokeHandlerTest : public GameFixture {
 protected:
  // The base constructor has already reset the statics and created the services, so the scheduler
  // joins a clean world with its clock at zero.
  InvokeHandlerTest() { world.CreateObject("Scheduler").AddComponent<InvokeHandler>(); }
  Caller& MakeCaller(const std::string& name) { return world.CreateObject(name).AddComponent<Caller>(); }
  // Frames of `seconds` each (scaled by the world's time scale before they reach the clock).
  void Frames(int n, float seconds = 0.5f) {
    for (int i = 0; i < n; ++i) world.Frame(seconds);
  }
  // Entries belong to the scene object, not to the component, so this counts the calls owned by
  // the Caller's object whatever their target is.
  static std::size_t Queued(Caller& c) { return InvokeHandler::GetInvokes(&c.Owner()).size(); }
};

TEST_F(InvokeHandlerTest, AnImmediateCallRunsBeforeInvokeReturnsAndIsNotQueued) {
  Caller& c = MakeCaller("C");
  InvokeHandler::Invoke(c.TickCallback(), 0.0, &c.Owner());
  EXPECT_EQ(c.runs.size(), 1u);
  EXPECT_EQ(Queued(c), 0u);
  // A negative delay counts as immediate too, and the null owner does not stop it. A delayed call
  // with a null owner is dropped instead, as a later test shows.
  InvokeHandler::Invoke(c.TickCallback(), -1.0, nullptr);
  EXPECT_EQ(c.runs.size(), 2u) << "an immediate call does not look at its owner";
}

TEST_F(InvokeHandlerTest, ADelayedCallRunsOnceOnThePassThatReachesItsTime) {
  Caller& c = MakeCaller("C");
  InvokeHandler::Invoke(c.TickCallback(), 1.5, &c.Owner());
  // Two frames bring the clock to 1.0, short of 1.5; the third reaches it exactly.
  Frames(2);
  EXPECT_TRUE(c.runs.empty());
  Frames(1);
  EXPECT_EQ(c.runs, (std::vector<float>{1.5f}));
  Frames(4);
  EXPECT_EQ(c.runs.size(), 1u);
  EXPECT_EQ(Queued(c), 0u);
}

struct RepeatCase {
  const char* name;
  int repeats;
  std::vector<float> runs;  // clock times of the runs within 5 s
  // Only the endless case still has an entry after 5 s, waiting for its next run at 6.
  std::size_t queuedAfter;
  friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class InvokeHandlerRepeat : public InvokeHandlerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(InvokeHandlerRepeat, RunsEverySecondAsManyTimesAsAsked) {
  Caller& c = MakeCaller("C");
  InvokeHandler::InvokeRepeat(c.TickCallback(), 1.0, GetParam().repeats, &c.Owner());
  Frames(10);
  EXPECT_EQ(c.runs, GetParam().runs);
  EXPECT_EQ(Queued(c), GetParam().queuedAfter);
}

// Three repeats run at 1, 2 and 3 and leave; zero means no limit; a negative count gives a single
// run at 1 and then leaves.
INSTANTIATE_TEST_SUITE_P(InvokeHandler, InvokeHandlerRepeat,
                         ::testing::Values(RepeatCase{"Three", 3, {1, 2, 3}, 0},
                                           RepeatCase{"Endless", 0, {1, 2, 3, 4, 5}, 1},
                                           RepeatCase{"Negative", -1, {1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeHandlerTest, ACallWhoseOwnerIsGoneNeverRunsAndLeaves) {
  Caller& c = MakeCaller("C");
  Caller& keeper = MakeCaller("Keeper");
  InvokeHandler::Invoke(keeper.TickCallback(), 0.5, &c.Owner());  // due in the frame its owner is destroyed in
  InvokeHandler::Invoke(keeper.TickCallback(), 1.0, nullptr);
  world.Destroy(c.Owner());
  Frames(4);
  EXPECT_TRUE(keeper.runs.empty());
  EXPECT_TRUE(InvokeHandler::GetInvokes(nullptr).empty());
}

// Counts its runs in a static, so that a run can be seen after the component is gone.
class Ticker : public engine::Component {
 public:
  // The static shows that a run happened, while the member makes the run touch the component
  // itself.
  void Tick() { ++ticks, ++mine; }
  static inline int ticks = 0;
  int mine = 0;
};

TEST_F(InvokeHandlerTest, AMemberCallbackWhoseComponentIsGoneDoesNotReachIt) {
  Caller& keeper = MakeCaller("Keeper");
  Ticker& t = keeper.Owner().AddComponent<Ticker>();
  Ticker::ticks = 0;
  InvokeHandler::Invoke({&t, &Ticker::Tick}, 1.0, &keeper.Owner());
  // Due at 1 and 2, both inside the 3 s that follow, so the repeating entry uses up its two runs
  // as well. Its owner is alive, so it is the callback that has to notice that its component is
  // gone.
  InvokeHandler::InvokeRepeat({&t, &Ticker::Tick}, 1.0, 2, &keeper.Owner());
  world.Destroy(t);  // the component alone: the owner stays
  Frames(6);
  EXPECT_EQ(Ticker::ticks, 0);
  EXPECT_EQ(Queued(keeper), 0u) << "the calls were due and are done";
}

TEST_F(InvokeHandlerTest, CancellingMatchesTheCallbackAndTheOwner) {
  Caller& a = MakeCaller("A");
  Caller& b = MakeCaller("B");
  InvokeHandler::Invoke(a.TickCallback(), 1.0, &a.Owner());
  InvokeHandler::Invoke({&a, &Caller::Other}, 1.0, &a.Owner());
  InvokeHandler::Invoke(b.TickCallback(), 1.0, &b.Owner());
  // Same callback as the first call but owned by B, so cancelling it for A must leave this one
  // queued.
  InvokeHandler::Invoke(a.TickCallback(), 1.0, &b.Owner());

  InvokeHandler::CancelInvoke(InvokeHandler::Callback(&a, &Caller::Tick), &a.Owner());
  EXPECT_EQ(InvokeHandler::GetInvokes(a.TickCallback(), &b.Owner()).size(), 1u);
  // Takes both entries of B, whatever their callback. Of the four calls only A's Other is left to
  // run at 1.0.
  InvokeHandler::CancelInvokes(&b.Owner());
  Frames(2);
  EXPECT_TRUE(a.runs.empty());
  EXPECT_TRUE(b.runs.empty());
  EXPECT_EQ(a.others, 1);
}

TEST_F(InvokeHandlerTest, OnlyTheSameClosureMatchesAClosure) {
  Caller& c = MakeCaller("C");
  int runs = 0;
  InvokeHandler::Callback first([&] { ++runs; });
  // The same text as first, but a closure of its own: closures match by identity, which a copy of
  // the callback shares and a lookalike does not.
  InvokeHandler::Callback twin([&] { ++runs; });
  InvokeHandler::Invoke(first, 1.0, &c.Owner());
  InvokeHandler::CancelInvoke(twin, &c.Owner());
  EXPECT_EQ(InvokeHandler::GetInvokes(first, &c.Owner()).size(), 1u);
  InvokeHandler::Callback copy = first;
  InvokeHandler::CancelInvoke(copy, &c.Owner());
  Frames(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(InvokeHandlerTest, ACallbackThatCancelsALaterDueEntryStopsItInTheSamePass) {
  Caller& c = MakeCaller("C");
  // Both entries are due at 1.0 and run in queue order, so the canceller goes first and the pass
  // must skip an entry it has not reached yet.
  InvokeHandler::Invoke([&] { InvokeHandler::CancelInvoke(c.TickCallback(), &c.Owner()); }, 1.0, &c.Owner());
  InvokeHandler::Invoke(c.TickCallback(), 1.0, &c.Owner());
  Frames(4);
  EXPECT_TRUE(c.runs.empty());
  EXPECT_EQ(Queued(c), 0u);
}

TEST_F(InvokeHandlerTest, ACallbackThatCancelsItsOwnRepeatingEntryHasRunAndLeavesAfterThePass) {
  Caller& c = MakeCaller("C");
  int runs = 0;
  // Declared before it is assigned because the closure captures it by reference and needs the
  // finished callback to cancel itself.
  InvokeHandler::Callback self;
  self = InvokeHandler::Callback([&] {
    ++runs;
    InvokeHandler::CancelInvoke(self, &c.Owner());
  });
  InvokeHandler::InvokeRepeat(self, 1.0, 0, &c.Owner());
  // Holding the entry lets the test read its time after it has left the queue.
  auto entry = InvokeHandler::GetInvokes(&c.Owner()).front();
  Frames(2);
  EXPECT_EQ(runs, 1);
  // The run at 1.0 still moved the time on by one interval, to 2.0, although the entry was
  // cancelled during that run.
  EXPECT_DOUBLE_EQ(entry->InvokeTime, 2.0);
  EXPECT_EQ(Queued(c), 0u);
  Frames(4);
  EXPECT_EQ(runs, 1);
}

TEST_F(InvokeHandlerTest, ARepeatingEntryQueuedByACallbackWithNoDelayRunsInTheSamePass) {
  Caller& c = MakeCaller("C");
  // The new entry joins the queue during the pass at 1.0 and is due at once, so that pass runs it
  // too. With a zero interval it stays due, yet it gets one run per pass: the second comes at 1.5.
  InvokeHandler::Invoke([&] { InvokeHandler::InvokeRepeat(c.TickCallback(), 0.0, 2, &c.Owner()); }, 1.0,
                        &c.Owner());
  Frames(2);
  EXPECT_EQ(c.runs, (std::vector<float>{1.f}));
  Frames(1);
  EXPECT_EQ(c.runs, (std::vector<float>{1.f, 1.5f}));
}

TEST_F(InvokeHandlerTest, TimeStandsStillAtTimeScaleZeroAndOnlyUnscaledDueEntriesRun) {
  Caller& waiting = MakeCaller("Waiting");
  Caller& scaled = MakeCaller("Scaled");
  Caller& unscaled = MakeCaller("Unscaled");
  InvokeHandler::Invoke(waiting.TickCallback(), 3.0, &waiting.Owner());
  // A zero interval keeps both repeating entries due on every pass, so only the last argument
  // decides whether they run while time stands still.
  InvokeHandler::InvokeRepeat(scaled.TickCallback(), 0.0, 0, &scaled.Owner(), false);
  InvokeHandler::InvokeRepeat(unscaled.TickCallback(), 0.0, 0, &unscaled.Owner(), true);
  Frames(2);  // clock 1
  world.GetTime().timeScale = 0.f;
  Frames(10);
  EXPECT_FLOAT_EQ(InvokeHandler::CurrentTime(), 1.f);
  EXPECT_TRUE(waiting.runs.empty());
  EXPECT_EQ(scaled.runs.size(), 2u);
  // Two runs in the normal frames and ten in the frozen ones. The scaled entry has only the first
  // two.
  EXPECT_EQ(unscaled.runs.size(), 12u);
  world.GetTime().timeScale = 1.f;
  // Four frames take the clock from 1 to 3, when the waiting call falls due: the frozen frames did
  // not count towards its delay.
  Frames(4);
  EXPECT_EQ(waiting.runs, (std::vector<float>{3.f}));
}

TEST_F(InvokeHandlerTest, CancellingTwiceRemovesTheEntryOnce) {
  Caller& c = MakeCaller("C");
  Caller& other = MakeCaller("Other");
  InvokeHandler::Invoke(c.TickCallback(), 1.0, &c.Owner());
  InvokeHandler::Invoke(other.TickCallback(), 1.0, &other.Owner());
  InvokeHandler::CancelInvokes(&c.Owner());
  // The entry is already cancelled here; a second removal must not cost the other owner its place
  // in the queue.
  InvokeHandler::CancelInvoke(c.TickCallback(), &c.Owner());
  Frames(1);
  EXPECT_EQ(Queued(c), 0u);
  EXPECT_EQ(Queued(other), 1u);
  Frames(1);
  EXPECT_EQ(other.runs.size(), 1u);
}

// Entries that leave the queue serve later calls, but never one that a caller still holds.
TEST_F(InvokeHandlerTest, ALeftEntryServesALaterCallUnlessACallerStillHoldsIt) {
  Caller& c = MakeCaller("C");
  Caller& later = MakeCaller("Later");
  InvokeHandler::Invoke(c.TickCallback(), 1.0, &c.Owner());
  InvokeHandler::Invoke(c.TickCallback(), 2.0, &c.Owner());
  auto held = InvokeHandler::GetInvokes(&c.Owner()).back();
  InvokeHandler::CancelInvokes(&c.Owner());
  Frames(1);
  // Three new calls against two entries that left: if the held one were reused, its owner and time
  // would change below. From clock 0.5 they fall due at 1.5, 2.5 and 3.5.
  for (int i = 0; i < 3; ++i) InvokeHandler::Invoke(later.TickCallback(), 1.0 + i, &later.Owner());
  EXPECT_EQ(held->Instance, &c.Owner());
  EXPECT_DOUBLE_EQ(held->InvokeTime, 2.0);
  Frames(6);
  EXPECT_EQ(later.runs, (std::vector<float>{1.5f, 2.5f, 3.5f}));
  EXPECT_TRUE(c.runs.empty());
}

// Followers push their stop back on every step of the lead: each cancel finds its own owner's entry among many,
// however often the queue has grown, and the entries that stay run in the order they were queued.
TEST_F(InvokeHandlerTest, CancellingAmongManyOwnersFindsEachOwnersEntryAndKeepsTheQueueOrder) {
  constexpr int kOwners = 40;
  std::vector<Caller*> callers;
  std::vector<int> order;
  for (int i = 0; i < kOwners; ++i) callers.push_back(&MakeCaller(fmt::format("C{}", i)));
  for (int i = 0; i < kOwners; ++i)
    InvokeHandler::Invoke(callers[i]->TickCallback(), 1.0, &callers[i]->Owner());
  // Odd owners swap their call for a new one at the back of the queue, from 39 down to 1. Even
  // owners then add a second call, from 0 up to 38.
  for (int i = kOwners - 1; i >= 0; i -= 2) {
    InvokeHandler::CancelInvoke(callers[i]->TickCallback(), &callers[i]->Owner());
    InvokeHandler::Invoke([&order, i] { order.push_back(i); }, 1.0, &callers[i]->Owner());
  }
  for (int i = 0; i < kOwners; i += 2) {
    EXPECT_EQ(Queued(*callers[i]), 1u) << i;
    InvokeHandler::Invoke([&order, i] { order.push_back(i); }, 1.0, &callers[i]->Owner());
  }
  Frames(2);
  // All entries share the due time 1.0, so the order of the runs is the queue order alone: 39, 37
  // ... 1, then 0, 2 ... 38.
  std::vector<int> expected;
  for (int i = kOwners - 1; i >= 0; i -= 2) expected.push_back(i);
  for (int i = 0; i < kOwners; i += 2) expected.push_back(i);
  EXPECT_EQ(order, expected);
  for (int i = 0; i < kOwners; ++i) EXPECT_EQ(callers[i]->runs.size(), i % 2 ? 0u : 1u) << i;
}

}  // namespace
