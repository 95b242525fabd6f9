// The game run by the executable without a window, on the shipped content, read back from its trace.
#include <string>
#include <vector>

#include "tests/app/HeadlessGame.h"

namespace {

TEST_F(HeadlessGame, OneTapStartsPlayAndTheIntroHoldsMovementFor2_5Seconds) {
  const auto trace = Run(240, "# a tap on the start screen\n30 press 540 960\n31 release\n");
  using Frames = std::vector<std::int64_t>;
  EXPECT_EQ(FramesOf(trace, "LevelManager.RestartLevelRequest", nlohmann::json::array()), Frames{2});
  EXPECT_EQ(FramesOf(trace, "LevelManager.OnLevelLoaded", nlohmann::json::array()), Frames{2});
  EXPECT_EQ(FramesOf(trace, "GameManager.IsGameStarted", {true}), Frames{31}) << "the click ends on the release";
  EXPECT_EQ(FramesOf(trace, "GameManager.CanMovePlayer", {false}), Frames{31});
  EXPECT_EQ(FramesOf(trace, "GameManager.CanMovePlayer", {true}), (Frames{2, 31 + 150}));
}

}  // namespace
