// The executable without a window on the shipped level 2, the first with a guard: the lead is walked up the east
// corridor into the cone of the guard who looks down it. The guard sees him, runs after him and catches him; the
// freed prisoner takes over, or with nobody freed the level is lost and the lose screen's restart loads it again.
#include <string>
#include <vector>

#include "src/services/AudioManager.h"
#include "tests/app/HeadlessFixture.h"

namespace {

using apptest::Publication;
using Client::Scripts::Managers::SoundType;

// The payload of a request for that sound.
nlohmann::json Sound(SoundType type) { return nlohmann::json::array({static_cast<int>(type)}); }

struct CaughtCase {
  const char* name;
  const char* script;
  int frames;
  const char* successor;  // the lead after the catch, or none: the level is lost and restarted
};
void PrintTo(const CaughtCase& c, std::ostream* os) { *os << c.name; }

class GuardLevel : public apptest::HeadlessGame, public ::testing::WithParamInterface<CaughtCase> {
 protected:
  GuardLevel() { StoreLevel(2); }
};

// Frames of the publications of `channel` (with `payload`, unless null) from frame `after` on.
std::vector<std::int64_t> FramesFrom(const std::vector<Publication>& trace, const std::string& channel,
                                   const nlohmann::json& payload = nullptr, std::int64_t after = 0) {
  std::vector<std::int64_t> frames;
  for (auto& p : trace)
    if (p.frame >= after && p.channel == channel && (payload.is_null() || p.payload == payload))
      frames.push_back(p.frame);
  return frames;
}

TEST_P(GuardLevel, ALeadWalkedIntoTheConeIsSeenCaughtAndDiesThenSuccessionOrLossFollows) {
  const CaughtCase& c = GetParam();
  const auto trace = Run(c.frames, c.script);
  const auto seen = FramesFrom(trace, "BaseSecurity.OnEnemyDetected", {"Guard1", "Lead"});
  const auto caught = FramesFrom(trace, "BaseSecurity.OnPlayerCatched");
  ASSERT_FALSE(seen.empty()) << "the guard sees the lead";
  ASSERT_EQ(caught.size(), 1u) << "and catches him once";
  EXPECT_EQ(FramesFrom(trace, "BaseSecurity.OnPlayerCatched", {"Lead"}), caught);
  EXPECT_GT(caught[0], seen[0]) << "after running after him";
  EXPECT_LT(caught[0] - seen[0], 120) << "within two seconds";
  EXPECT_EQ(FramesFrom(trace, "GameManager.OnPlayerDead", {"Lead", nullptr}), caught);
  EXPECT_EQ(FramesFrom(trace, "AudioManager.OnSoundRequested", Sound(SoundType::Alert)), std::vector{seen[0]})
      << "one alert, however many frames he is seen";
  EXPECT_EQ(FramesFrom(trace, "AudioManager.OnSoundRequested", Sound(SoundType::Caught)), caught);

  const auto lose = FramesFrom(trace, "LoseOverlay.OnLose");
  if (c.successor) {
    EXPECT_EQ(FramesFrom(trace, "BaseFollower.OnPlayerFree", {c.successor}).size(), 1u);
    const auto next = FramesFrom(trace, "BaseFollower.Lead", {c.successor});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GT(next[0], caught[0]);
    EXPECT_TRUE(lose.empty());
  } else {
    EXPECT_TRUE(FramesFrom(trace, "BaseFollower.OnPlayerFree").empty());
    ASSERT_EQ(lose.size(), 1u);
    EXPECT_GT(lose[0], caught[0]);
    const auto restart = FramesFrom(trace, "LevelManager.RestartLevelRequest", nullptr, lose[0]);
    ASSERT_EQ(restart.size(), 1u) << "the lose screen's button";
    EXPECT_EQ(FramesFrom(trace, "LevelManager.OnLevelLoaded", nullptr, lose[0]), restart);
    EXPECT_EQ(FramesFrom(trace, "BaseFollower.Lead", {"Lead"}, restart[0]).size(), 1u) << "the level starts afresh";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Level2, GuardLevel,
    ::testing::Values(
        CaughtCase{"WithAFreedPrisoner",
                   "# tap to start, along the south passage and up the middle corridor into the prisoner there,\n"
                   "# back down and along to the east corridor, then up it into the cone\n"
                   "30 press 540 960\n31 release\n190 drag 540 800 180 800 63\n268 drag 540 800 540 1200 140\n"
                   "425 drag 540 800 540 400 140\n580 drag 540 800 900 800 63\n660 drag 540 800 540 1200 260\n",
                   1200, "Prisoner1"},
        CaughtCase{"Alone",
                   "# tap to start, straight up the east corridor into the cone; restart when lost\n"
                   "30 press 540 960\n31 release\n200 drag 540 800 540 1200 260\n900 press 540 760\n901 release\n",
                   960, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
