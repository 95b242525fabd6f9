/*
 * Checks whom a UniEvent channel calls, in which order, and what happens when its listeners change
 * during a publication. Tests subscribe listeners to static channels with handlers that write to a
 * journal, publish, and compare the journal and the entry count. A publication walks the listeners
 * by position, hands them the channel's data field, and at its end resets that field and drops
 * entries whose listener is gone. The channels outlive a test, so the fixture's static reset keeps
 * one test's listeners out of the next.
 */
#include <fmt/format.h>
#include <stdexcept>

#include "src/core/UniEvent.h"
#include "tests/game/core/GameFixture.h"

using namespace EventSystem;
using gametest::GameFixture;
using gametest::Journal;
using gametest::Listener;

namespace {

struct Channels {
  static inline UniEvent<> Ping{"Test.Ping"};
  static inline UniEvent<int> Number{"Test.Number"};
  static inline UniEvent<engine::Vec3> Point{"Test.Point"};
};

class UniEventTest : public GameFixture {
 protected:
  // Subscribes `l` to Ping with a handler that notes its object's name.
  void Note(Listener& l, const std::string& as = "") {
    // The name is copied into the handler, so the handler does not read the listener when it runs.
    const std::string name = as.empty() ? l.Owner().Name() : as;
    Channels::Ping.Sub(&l, [this, name] { journal.push_back(name); });
  }
  // Clears the journal first, so the result holds this publication alone. It returns even when a
  // handler throws, because Pub does not pass the exception on.
  Journal Publish() {
    journal.clear();
    Channels::Ping.Pub();
    return journal;
  }
  Journal journal;
};

TEST_F(UniEventTest, HandlersRunInOrderOfFirstSubscriptionAndAResubscriptionKeepsItsPlace) {
  Listener& a = MakeListener("A");
  Listener& b = MakeListener("B");
  Note(a);
  Note(b);
  // Replaces A's handler without a new entry: the count stays at two and A2 runs in A's old place
  // before B.
  Note(a, "A2");
  EXPECT_EQ(Channels::Ping.Count(), 2u);
  EXPECT_EQ(Publish(), (Journal{"A2", "B"}));
}

TEST_F(UniEventTest, APublicationWithNoListenersDoesNothing) {
  Channels::Number.Pub(4);
  // The payload 4 is not left behind, even though nobody was there to receive it.
  EXPECT_EQ(Channels::Number.data, 0);
  EXPECT_EQ(Channels::Number.Count(), 0u);
}

#ifndef NDEBUG
TEST_F(UniEventTest, SubscribingWithoutAListenerOrWithAnEmptyHandlerStopsADebugBuild) {
  // This style runs the death test in a freshly started process instead of only forking the
  // current one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Listener& a = MakeListener("A");
  EXPECT_DEATH(Channels::Ping.Sub(nullptr, [] {}), "without a listener");
  EXPECT_DEATH(Channels::Ping.Sub(&a, UniEvent<>::HandlerFn()), "empty handler");
}
#endif

// A removed listener's position goes to the next new listener, the most recently freed position first. Destroyed
// listeners are pruned by the next publication, or by the next new listener on a channel nobody publishes.
enum class Removal { Unsub, PrunedByPublication, PrunedBySubscription };
struct RemovalCase {
  const char* name;
  Removal how;
  friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class UniEventRemoval : public UniEventTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(UniEventRemoval, TheNextNewListenerTakesTheLastFreedPosition) {
  Listener& a = MakeListener("A");
  Listener& b = MakeListener("B");
  Listener& c = MakeListener("C");
  Listener& d = MakeListener("D");
  for (Listener* l : {&a, &b, &c, &d}) Note(*l);
  if (GetParam().how == Removal::Unsub) {
    Channels::Ping.Unsub(&b);
    // Unsubscribing B and then C frees position 1 and then 2, so 2 is the first to be given out
    // again.
    Channels::Ping.Unsub(&c);
  } else {
    world.Destroy(b.Owner());
    world.Destroy(c.Owner());
    // Destroy only marks the objects; they are gone once the frame has ended, and only then can
    // their entries be pruned.
    world.Frame(0.f);
    if (GetParam().how == Removal::PrunedByPublication) {
      EXPECT_EQ(Publish(), (Journal{"A", "D"}));
    }
  }
  // E takes C's place and F takes B's; with no free place left, G goes to the end. That gives A,
  // F, E, D, G. In the case without a publication, this subscription first prunes B and C, so the
  // count is three in each case.
  Note(MakeListener("E"));
  EXPECT_EQ(Channels::Ping.Count(), 3u);
  Note(MakeListener("F"));
  Note(MakeListener("G"));
  EXPECT_EQ(Publish(), (Journal{"A", "F", "E", "D", "G"}));
}

INSTANTIATE_TEST_SUITE_P(UniEvent, UniEventRemoval,
                         ::testing::Values(RemovalCase{"Unsub", Removal::Unsub},
                                           RemovalCase{"PrunedByPublication", Removal::PrunedByPublication},
                                           RemovalCase{"PrunedBySubscription", Removal::PrunedBySubscription}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UniEventTest, ADestroyedListenerIsNoLongerCalledAndIsPrunedOnceGone) {
  Listener& a = MakeListener("A");
  Listener& b = MakeListener("B");
  Note(a);
  Note(b);
  world.Destroy(b.Owner());
  // B is skipped as soon as it is marked for destruction, although its entry is still counted.
  EXPECT_EQ(Publish(), (Journal{"A"}));
  EXPECT_EQ(Channels::Ping.Count(), 2u) << "it keeps its entry while it exists";
  world.Frame(0.f);
  EXPECT_EQ(Channels::Ping.Count(), 2u);  // pruning waits for the next publication
  EXPECT_EQ(Publish(), (Journal{"A"}));
  EXPECT_EQ(Channels::Ping.Count(), 1u);
}

TEST_F(UniEventTest, ADeactivatedListenerIsStillCalled) {
  Listener& a = MakeListener("A");
  Note(a);
  // Being called depends on the listener existing, not on its object being active.
  a.Owner().SetActive(false);
  EXPECT_EQ(Publish(), (Journal{"A"}));
}

TEST_F(UniEventTest, AFailingHandlerEndsThePublicationAndRunsAgainNextTime) {
  Listener& gone = MakeListener("Gone");
  Listener& a = MakeListener("A");
  Listener& b = MakeListener("B");
  Listener& c = MakeListener("C");
  Note(gone);
  Note(a);
  bool fail = true;
  Channels::Ping.Sub(&b, [&] {
    journal.push_back("B");
    if (fail) throw std::runtime_error("B fails");
  });
  Note(c);
  DestroyNow(gone);

  // B throws, so C is not reached. The walk had already passed the entry of the gone listener, but
  // its removal is applied only when a publication completes.
  EXPECT_EQ(Publish(), (Journal{"A", "B"}));
  EXPECT_EQ(Channels::Ping.Count(), 4u) << "the failed publication's prunings are discarded";
  EXPECT_EQ(Publish(), (Journal{"A", "B"}));
  fail = false;
  // The first walk to reach the end calls C and also drops the gone listener, taking the count
  // from four to three.
  EXPECT_EQ(Publish(), (Journal{"A", "B", "C"}));
  EXPECT_EQ(Channels::Ping.Count(), 3u);
}

// A handler that changes the map of the channel being published completes; the rest of the walk is skipped.
struct ChangeCase {
  const char* name;
  // A plain function pointer, so the cases can use only lambdas without captures and get the
  // listeners as arguments.
  void (*change)(Listener& self, Listener& other);
  Journal next;  // the publication after the change
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class UniEventChange : public UniEventTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UniEventChange, TheHandlerCompletesAndTheListenersAfterItAreSkipped) {
  Listener& a = MakeListener("A");
  Listener& b = MakeListener("B");
  Listener& c = MakeListener("C");
  Listener& d = MakeListener("D");
  Note(a);
  bool changed = false;
  Channels::Ping.Sub(&b, [&] {
    // The change is made once; otherwise the second publication would be cut short as well and
    // could not show the new set of listeners.
    if (!changed) {
      changed = true;
      GetParam().change(b, d);
    }
    // Written after the change, so it shows that the handler and its captures stay usable even
    // when its own entry has just been removed or replaced.
    journal.push_back("B done");
  });
  Note(c);
  EXPECT_EQ(Publish(), (Journal{"A", "B done"}));
  EXPECT_EQ(Publish(), GetParam().next);
}

// The new handlers are empty and write nothing: D is subscribed but not seen in the journal, and B
// disappears from it once its handler is replaced.
INSTANTIATE_TEST_SUITE_P(
    UniEvent, UniEventChange,
    ::testing::Values(
        ChangeCase{"UnsubscribesItself", [](Listener& self, Listener&) { Channels::Ping.Unsub(&self); }, {"A", "C"}},
        ChangeCase{"SubscribesAnother",
                   [](Listener&, Listener& other) { Channels::Ping.Sub(&other, [] {}); },
                   {"A", "B done", "C"}},
        ChangeCase{"ReplacesItsOwnHandler",
                   [](Listener& self, Listener&) { Channels::Ping.Sub(&self, [] {}); },
                   {"A", "C"}},
        ChangeCase{"ClearsTheChannel", [](Listener&, Listener&) { Channels::Ping.ClearSubs(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UniEventTest, ANestedPublicationCompletesFirstAndLeavesItsPayloadToLaterHandlers) {
  Listener& a = MakeListener("A");
  Listener& b = MakeListener("B");
  Listener& c = MakeListener("C");
  Channels::Number.Sub(&a, [&](int n) {
    journal.push_back(fmt::format("A{}", n));
    // The nested publication runs A8, B8 and ping, then resets the shared data field. The outer
    // walk goes on to B with that reset value, hence B0 instead of B7. Publishing Ping from B does
    // not disturb the walk of Number.
    if (n == 7) Channels::Number.Pub(8);
  });
  Channels::Number.Sub(&b, [&](int n) {
    journal.push_back(fmt::format("B{}", n));
    Channels::Ping.Pub();
  });
  Channels::Ping.Sub(&c, [&] { journal.push_back("ping"); });
  Channels::Number.Pub(7);
  EXPECT_EQ(journal, (Journal{"A7", "A8", "B8", "ping", "B0", "ping"}));
}

TEST_F(UniEventTest, ANestedPublicationThatPrunesEndsTheOuterOne) {
  Listener& a = MakeListener("A");
  Listener& gone = MakeListener("Gone");
  Listener& c = MakeListener("C");
  int depth = 0;
  Channels::Ping.Sub(&a, [&] {
    journal.push_back("A");
    // Only the first call publishes again, which keeps the recursion to one level.
    if (depth++ == 0) Channels::Ping.Pub();
  });
  Note(gone);
  Note(c);
  DestroyNow(gone);
  // The outer walk calls A, the nested one calls A and C and prunes the gone listener. That
  // changes the map under the outer walk, which ends there, so C appears once.
  EXPECT_EQ(Publish(), (Journal{"A", "A", "C"}));
  EXPECT_EQ(Channels::Ping.Count(), 2u);
}

TEST_F(UniEventTest, PubWithoutArgumentsPublishesTheDefaultAfterAPublication) {
  Listener& a = MakeListener("A");
  std::vector<int> seen;
  Channels::Number.Sub(&a, [&](int n) { seen.push_back(n); });
  Channels::Number.Pub(5);
  Channels::Number.Pub();
  // Pub without arguments sends whatever the data field holds: 0 after the reset, 3 once it is set
  // by hand. It is reset again afterwards.
  Channels::Number.data = 3;
  Channels::Number.Pub();
  EXPECT_EQ(seen, (std::vector<int>{5, 0, 3}));
  EXPECT_EQ(Channels::Number.data, 0);
}

TEST_F(UniEventTest, APointPayloadIsResetToTheZeroVector) {
  Channels::Point.Pub({1.f, 2.f, 3.f});
  EXPECT_EQ(Channels::Point.data, engine::Vec3(0.f));
}

TEST_F(UniEventTest, AMemberFunctionSubscribes) {
  struct Counter : engine::Component {
    int total = 0;
    void Add(int n) { total += n; }
  };
  Counter& counter = world.CreateObject("Counter").AddComponent<Counter>();
  // The member function is bound to the listener itself, so one pointer names both the subscriber
  // and the target: 2 and 3 add up to 5.
  Channels::Number.Sub(&counter, &Counter::Add);
  Channels::Number.Pub(2);
  Channels::Number.Pub(3);
  EXPECT_EQ(counter.total, 5);
}

TEST_F(UniEventTest, TheStaticResetForgetsEveryListener) {
  Note(MakeListener("A"));
  engine::StaticReset::RunAll();
  EXPECT_EQ(Channels::Ping.Count(), 0u);
  EXPECT_TRUE(Publish().empty());
}

}  // namespace
