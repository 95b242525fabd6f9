// `--debug` shows the debug panel from the start: its next button skips a level and its kill button kills the
// lead. Without the option the panel stays hidden and the same taps do neither.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/HeadlessFixture.h"

namespace {

using apptest::HeadlessGame;
using apptest::Publication;

// The panel's buttons on the 1080 x 1920 headless screen (the panel hangs in the top-left corner).
constexpr const char* kNext = "120 1630";
constexpr const char* kKill = "120 1735";

struct DebugCase {
  const char* name;
  const char* options;
  bool shown;
};

class DebugOption : public HeadlessGame, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugOption, ThePanelsButtonsSkipALevelAndKillTheLeadOnlyWhenItIsShown) {
  const std::string script = std::string("30 press 540 960\n31 release\n") + "100 press " + kNext +
                             "\n101 release\n" + "200 press " + kKill + "\n201 release\n";
  const auto trace = Run(240, script, GetParam().options);
  using Frames = std::vector<std::int64_t>;
  const Frames started = FramesOf(trace, "GameManager.IsGameStarted", {true});
  const Frames next = FramesOf(trace, "LevelManager.NextLevelRequest", nlohmann::json::array());
  const Frames killed = FramesOf(trace, "GameManager.OnPlayerDead", {"Lead", nullptr});
  if (!GetParam().shown) {
    EXPECT_EQ(started, Frames{31});
    EXPECT_TRUE(next.empty());
    EXPECT_TRUE(killed.empty());
    return;
  }
  EXPECT_EQ(started, (Frames{31, 101}));
  EXPECT_EQ(next, Frames{101});
  EXPECT_EQ(FramesOf(trace, "LevelManager.LoadLevelRequest", {2}), Frames{101});
  std::vector<std::string> order;
  for (const auto& p : trace)
    if (p.frame == 101) order.push_back(p.channel);
  const auto at = [&](const char* channel) { return std::find(order.begin(), order.end(), channel) - order.begin(); };
  EXPECT_LT(at("GameManager.IsGameStarted"), at("LevelManager.NextLevelRequest"))
      << "play starts before the next level is requested";
  EXPECT_EQ(killed, Frames{201});
}

INSTANTIATE_TEST_SUITE_P(Options, DebugOption,
                         ::testing::Values(DebugCase{"Plain", "", false}, DebugCase{"Debug", "--debug", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
