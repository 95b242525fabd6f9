/*
 * Checks UniState, a channel that keeps its last published value, and the trace that writes
 * publications as lines of JSON. State tests publish through Value, Pub and the plus operators,
 * then read back the current and previous values; the static reset restores the declared initial
 * values between tests. The trace test opens a file, publishes, and closes the file before
 * comparing its lines.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Trace.h"
#include "src/core/UniState.h"
#include "tests/game/core/GameFixture.h"

using namespace EventSystem;
using gametest::GameFixture;
using gametest::Listener;

namespace {

struct States {
  static inline UniState<bool> Flag{"Test.Flag"};
  static inline UniState<bool> Allowed{"Test.Allowed", true};
  static inline UniState<int, float> Pair{"Test.Pair"};
  static inline UniState<int, int, int> Triple{"Test.Triple"};
  static inline UniState<engine::Ref<Listener>> Chosen{"Test.Chosen"};
};

using UniStateTest = GameFixture;

TEST_F(UniStateTest, PublishingTheHeldValueAgainNotifiesAgain) {
  Listener& a = MakeListener("A");
  int calls = 0;
  // A false would add 100, so a total of 3 can only mean three calls with true.
  States::Flag.Sub(&a, [&](bool v) { calls += v ? 1 : 100; });
  States::Flag.Value(true);
  States::Flag.Value(true);
  States::Flag.Pub(true);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(States::Flag.Value());
}

TEST_F(UniStateTest, TheValueIsKeptWithoutListenersAndIsNotReplayedToANewOne) {
  States::Flag.Value(true);
  EXPECT_TRUE(States::Flag.Value());
  Listener& a = MakeListener("A");
  bool called = false;
  // Subscribing does not deliver the held value; a new listener that needs it has to read Value
  // itself.
  States::Flag.Sub(&a, [&](bool) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(States::Flag.Value());
}

TEST_F(UniStateTest, PlusPublishesAndYieldsTheSameChannel) {
  Listener& a = MakeListener("A");
  std::vector<std::pair<int, float>> seen;
  States::Pair.Sub(&a, [&](int i, float f) { seen.emplace_back(i, f); });
  // One value is passed bare, two as a pair and three as a tuple. The operator returns the channel
  // itself, not a copy, which the address comparison shows.
  auto& same = States::Pair + std::pair{3, 0.5f};
  EXPECT_EQ(&same, &States::Pair);
  States::Pair += {4, 1.5f};
  EXPECT_EQ(States::Pair.Value(), (std::pair{4, 1.5f}));
  // The value before the latest publication, not the initial one.
  EXPECT_EQ(States::Pair.PrevValue(), (std::pair{3, 0.5f}));
  EXPECT_EQ(seen, (std::vector<std::pair<int, float>>{{3, 0.5f}, {4, 1.5f}}));

  EXPECT_EQ(&(States::Flag + true), &States::Flag);
  EXPECT_TRUE(States::Flag.Value());
  EXPECT_EQ(&(States::Triple + std::tuple{1, 2, 3}), &States::Triple);
  EXPECT_EQ(States::Triple.Value(), (std::tuple{1, 2, 3}));
}

TEST_F(UniStateTest, AHeldObjectReadsAsNoneOnceItIsGone) {
  Listener& a = MakeListener("A");
  // The state holds a Ref, so it reads as null after the object is destroyed instead of keeping a
  // dangling pointer.
  States::Chosen.Value(&a);
  EXPECT_EQ(States::Chosen.Value(), &a);
  DestroyNow(a);
  EXPECT_EQ(States::Chosen.Value(), nullptr);
}

TEST_F(UniStateTest, TheStaticResetRestoresTheInitialValue) {
  States::Allowed.Value(false);
  States::Flag.Value(true);
  engine::StaticReset::RunAll();
  // The reset goes back to the value given at declaration, here true, and not to the default of
  // the type.
  EXPECT_TRUE(States::Allowed.Value());
  EXPECT_FALSE(States::Flag.Value());
}

class ChannelTrace : public GameFixture {
 protected:
  // The process id keeps test processes that run at the same time from writing to the same file.
  ChannelTrace() : path_(std::filesystem::temp_directory_path() / ("cellbreak-trace-" + std::to_string(getpid()))) {}
  // Closes the trace for a test that stopped before Lines, and before the file is removed. The
  // result is ignored because the trace may be closed already.
  ~ChannelTrace() override {
    (void)engine::Trace::Close();
    std::filesystem::remove(path_);
  }
  std::vector<std::string> Lines() {
    // Closing comes first so that the complete output is in the file when it is read; publications
    // after this call are no longer traced.
    EXPECT_TRUE(engine::Trace::Close());
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path path_;
};

TEST_F(ChannelTrace, EveryPublicationIsWrittenWithItsNameFrameAndPayload) {
  static UniEvent<> ping{"Test.Ping"};
  static UniEvent<engine::Ref<Listener>, engine::Vec3> moved{"Test.Moved"};
  static UniEvent<std::vector<engine::Vec3>> path{"Test.Path"};
  Listener& lead = MakeListener("Lead");
  // A frame of zero length raises the frame number to 1 without moving time.
  world.Frame(0.f);
  ASSERT_TRUE(engine::Trace::Open(path_.string()));
  // None of these channels has a listener: a publication is traced whether or not anyone receives
  // it.
  ping.Pub();
  moved.Pub(&lead, {1.f, 2.5f, -3.f});
  moved.Pub(nullptr, {});
  path.Pub({{1.f, 0.f, 0.f}});
  States::Flag.Value(true);
  States::Pair.Value({2, 0.25f});
  // An object is written as its name or null, a vector as three numbers, and a list as one more
  // array around its items. The numbers are exact in binary, so their text is exact too.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         R"({"frame":1,"channel":"Test.Ping","payload":[]})",
                         R"({"frame":1,"channel":"Test.Moved","payload":["Lead",[1.0,2.5,-3.0]]})",
                         R"({"frame":1,"channel":"Test.Moved","payload":[null,[0.0,0.0,0.0]]})",
                         R"({"frame":1,"channel":"Test.Path","payload":[[[1.0,0.0,0.0]]]})",
                         R"({"frame":1,"channel":"Test.Flag","payload":[true]})",
                         R"({"frame":1,"channel":"Test.Pair","payload":[2,0.25]})",
                     }));
}

}  // namespace
