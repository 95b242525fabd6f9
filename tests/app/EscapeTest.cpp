// Whole runs of the shipped game through the escape: a won level leads to the next, the last leads back to the
// first, and a level whose time runs out is lost, for good. A level restarted from the pause screen during its
// exit, or from the lose screen, is a fresh copy that nothing of the closed one reaches. Read back from the trace,
// the analytics file and the save.
#include <fstream>
#include <set>
#include <sstream>

#include "src/services/AudioManager.h"
#include "tests/app/HeadlessFixture.h"

namespace {

using apptest::HeadlessGame;
using apptest::Publication;
using nlohmann::json;
using Client::Scripts::Managers::SoundType;

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Script(const std::string& name) {
  return ReadText(std::filesystem::path(CELLBREAK_CONTENT_DIR) / "levels" / name);
}

// Taps on the 1080 x 1920 headless screen: the pause button of the HUD, the restart button of the pause screen,
// the restart button of the lose screen and the kill button of the debug panel.
constexpr const char* kPauseButton = "975 1815";
constexpr const char* kPauseRestart = "540 860";
constexpr const char* kLoseRestart = "540 730";
constexpr const char* kKillButton = "120 1735";
// The frame a proof's start tap ends in, and the seconds of the countdown's lead-in before the level time runs.
constexpr int kStartTap = 31;
constexpr int kLeadIn = 3;

// The seconds of a shipped level's countdown, by its template's file name.
int TimeToPlay(const std::string& level) {
  const json tmpl = json::parse(ReadText(std::filesystem::path(CELLBREAK_CONTENT_DIR) / "levels" / level));
  return tmpl["components"][0]["_timeToPlay"];
}

std::string Tap(int frame, const char* at) {
  return std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release\n";
}

// The events of an input script (comments and its quit left out) whose frame is in [from, until), `by` frames
// later.
std::string Events(const std::string& script, int from, int until, int by = 0) {
  std::istringstream in(script);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    int frame = 0;
    std::string verb;
    if (line.empty() || line[0] == '#' || !(words >> frame >> verb) || verb == "quit") continue;
    if (frame < from || frame >= until) continue;
    std::string rest;
    std::getline(words, rest);
    out += std::to_string(frame + by) + " " + verb + rest + "\n";
  }
  return out;
}

// The frame of the first event after a proof's opening tap on the start screen (its first two events).
int FirstMove(const std::string& script) {
  std::istringstream in(Events(script, 0, 1 << 30));
  std::string line;
  for (int event = 0; event < 3; ++event) std::getline(in, line);
  return std::stoi(line);
}

// The publications of `channel`.
std::vector<Publication> Of(const std::vector<Publication>& trace, const std::string& channel) {
  std::vector<Publication> out;
  for (const auto& p : trace)
    if (p.channel == channel) out.push_back(p);
  return out;
}

// The frame of the first publication of `channel` at or after frame `from`, or -1.
std::int64_t FrameOf(const std::vector<Publication>& trace, const std::string& channel, std::int64_t from = 0) {
  for (const auto& p : Of(trace, channel))
    if (p.frame >= from) return p.frame;
  return -1;
}

// The sounds requested from the publication at index `from` to the end of frame `last`, by type.
std::vector<SoundType> SoundsFrom(const std::vector<Publication>& trace, std::size_t from, std::int64_t last) {
  std::vector<SoundType> sounds;
  for (std::size_t i = from; i < trace.size() && trace[i].frame <= last; ++i)
    if (trace[i].channel == "AudioManager.OnSoundRequested") sounds.push_back(trace[i].payload[0].get<SoundType>());
  return sounds;
}

// The first publication of `channel` at or after index `from`, or the trace's end.
std::size_t Next(const std::vector<Publication>& trace, const std::string& channel, std::size_t from) {
  while (from < trace.size() && trace[from].channel != channel) ++from;
  return from;
}

class Escape : public HeadlessGame {
 protected:
  // "Name Level" of every line of the analytics file.
  std::vector<std::string> Analytics() {
    std::vector<std::string> out;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const json j = json::parse(line);
      out.push_back(j["analytics"].get<std::string>() + " " + std::to_string(j["params"]["Level"].get<int>()));
    }
    return out;
  }
  json Save() { return json::parse(ReadText(folder / "data" / "Saves" / "PlayerData.json")); }

  // Checks that the trace holds the finish, the escape count, the close, and after the button the next level's
  // load, in that order; returns the escape count.
  int ExpectEscapeInOrder(const std::vector<Publication>& trace, int nextRequested) {
    const std::size_t finish = Next(trace, "GameManager.OnFinish", 0);
    const std::size_t win = Next(trace, "FinishScene.OnWin", finish);
    const std::size_t close = Next(trace, "LevelManager.CloseLevelRequest", win);
    const std::size_t next = Next(trace, "LevelManager.NextLevelRequest", close);
    const std::size_t load = Next(trace, "LevelManager.LoadLevelRequest", next);
    const std::size_t loaded = Next(trace, "LevelManager.OnLevelLoaded", load);
    EXPECT_LT(loaded, trace.size()) << "finish " << finish << ", win " << win << ", close " << close << ", next "
                                    << next << ", load " << load;
    if (loaded >= trace.size()) return -1;
    EXPECT_EQ(trace[finish].payload[0], "Lead");
    EXPECT_EQ(trace[load].payload, json::array({nextRequested}));
    EXPECT_NEAR(trace[close].frame - trace[win].frame, 78, 2) << "the 1 s wait and the 0.3 s fade";
    return trace[win].payload[0].get<int>();
  }
};

TEST_F(Escape, WinningLevel1GetsTheGroupAwayAndTheNextButtonLoadsLevel2) {
  const auto trace = Run(1520, Script("first_steps.win.txt"));
  EXPECT_EQ(ExpectEscapeInOrder(trace, 2), 4) << "the lead and the three prisoners he freed";
  const std::size_t finish = Next(trace, "GameManager.OnFinish", 0);
  const std::size_t next = Next(trace, "LevelManager.NextLevelRequest", finish);
  ASSERT_LT(next, trace.size());
  const auto sounds = SoundsFrom(trace, finish, trace[next].frame);
  EXPECT_EQ(sounds, (std::vector{SoundType::Engine, SoundType::CountTick, SoundType::CountTick, SoundType::CountTick,
                                 SoundType::CountTick, SoundType::RewardChime, SoundType::StarFill,
                                 SoundType::StarFill, SoundType::StarFill, SoundType::ButtonTap}))
      << "the vehicle leaves, the count ticks once a prisoner, the reward chimes, three stars fill, the button taps";
  EXPECT_EQ(Analytics(),
            (std::vector<std::string>{"LevelStarted 1", "LevelPassed 1", "LevelStars 1", "LevelStarted 2"}));
  EXPECT_EQ(Save()["level"], 2);
}

TEST_F(Escape, WinningTheLastLevelSaysAllLevelsAreEscapedThenLoadsLevel1) {
  // The shipped content cut down to its first two levels, so that level 2's winning script wins the last one.
  content = folder / "content";
  std::filesystem::copy(CELLBREAK_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  json scene = json::parse(ReadText(content / "scenes/start.json"));
  for (json& root : scene["children"])
    if (root.contains("components"))
      for (json& component : root["components"])
        if (component["type"] == "LevelManager")
          component["prefabsLevels"] = {"levels/first_steps.json", "levels/first_guard.json"};
  std::ofstream(content / "scenes/start.json") << scene.dump();
  StoreLevel(2);
  // The script quits soon after its tap on the next button; here the run goes on to see the next level come.
  std::string script;
  std::istringstream lines(Script("first_guard.win.txt"));
  for (std::string line; std::getline(lines, line);)
    if (line.find(" quit") == std::string::npos) script += line + "\n";
  const auto trace = Run(1700, script);
  EXPECT_EQ(ExpectEscapeInOrder(trace, 3), 4) << "the lead and the three prisoners he freed";
  const std::size_t win = Next(trace, "FinishScene.OnWin", 0);
  const std::size_t next = Next(trace, "LevelManager.NextLevelRequest", win);
  ASSERT_LT(next, trace.size());
  std::int64_t tapped = -1;
  for (std::size_t i = win; i < next; ++i)
    if (trace[i].channel == "AudioManager.OnSoundRequested" &&
        trace[i].payload[0].get<SoundType>() == SoundType::ButtonTap)
      tapped = trace[i].frame;
  EXPECT_NEAR(trace[next].frame - tapped, 150, 1) << "the word that every level is escaped shows for 2.5 s first";
  EXPECT_EQ(Save()["level"], 1) << "after the last level the sequence starts again";
}

TEST_F(Escape, ALevelWhoseTimeRunsOutIsLostWithTheClockTickingItsLastSecondsAndBuzzingAtZero) {
  const int limit = TimeToPlay("first_steps.json");
  const auto trace = Run(kStartTap + (kLeadIn + limit + 3) * 60, "30 press 540 960\n31 release\n");
  const auto ends = FramesOf(trace, "GameOverlay.OnTimerEnd", json::array());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], kStartTap + (kLeadIn + limit) * 60, 2) << "the lead-in is not the level's time";
  EXPECT_EQ(FramesOf(trace, "LoseOverlay.OnLose", json::array()), ends);
  EXPECT_EQ(Analytics().back(), "LevelFailed 1");
  EXPECT_EQ(FramesOf(trace, "AudioManager.OnSoundRequested", json::array({SoundType::TimeUp})), ends) << "at 00:00";
  EXPECT_TRUE(FramesOf(trace, "AudioManager.OnSoundRequested", json::array({SoundType::LoseSting})).empty());
  const auto ticks = FramesOf(trace, "AudioManager.OnSoundRequested", json::array({SoundType::ClockTick}));
  ASSERT_EQ(ticks.size(), 10u) << "00:10 to 00:01";
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], ends[0] - 600 + 60 * static_cast<std::int64_t>(i)) << i;
}

TEST_F(Escape, ALevelLostOnTimeIsNotWonByTheLeadWhoReachesTheExitJustAfter) {
  const std::string win = Script("first_steps.win.txt");
  const std::int64_t finish = FrameOf(Run(1400, win, "--level 1"), "GameManager.OnFinish");
  ASSERT_GT(finish, 0);
  std::filesystem::remove_all(folder / "data");  // that run's analytics
  const int limit = TimeToPlay("first_steps.json");
  const int timeUp = kStartTap + (kLeadIn + limit) * 60;
  // The same walk, begun later, so that the countdown runs out two frames before the lead would reach the exit.
  const int late = timeUp + 2 - static_cast<int>(finish);
  const auto trace =
      Run(timeUp + 600, Events(win, 0, FirstMove(win)) + Events(win, FirstMove(win), 1 << 30, late), "--level 1");
  const auto lost = FramesOf(trace, "LoseOverlay.OnLose", json::array());
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_NEAR(lost[0], timeUp, 2);
  EXPECT_EQ(FrameOf(trace, "GameManager.OnFinish"), -1);
  EXPECT_EQ(FrameOf(trace, "FinishScene.OnWin"), -1);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"LevelStarted 1", "LevelFailed 1"}));
  EXPECT_EQ(FramesOf(trace, "AudioManager.OnSoundRequested", json::array({SoundType::TimeUp})).size(), 1u)
      << "the loss by the clock, and no other";
}

TEST_F(Escape, ARestartFromThePauseScreenDuringTheExitPlaysTheSameLevelAfreshAndCountsOnlyItsOwnWin) {
  const std::string win = Script("first_steps.win.txt");
  const std::int64_t finish = FrameOf(Run(1400, win, "--level 1"), "GameManager.OnFinish");
  ASSERT_GT(finish, 0);
  // Into the exit, the finger up; pause while the group boards, restart; then the same walk in the fresh copy.
  const int f = static_cast<int>(finish);
  const int restart = f + 31;
  const int again = restart + 10 - FirstMove(win);
  const std::string script = Events(win, 0, f + 2) + std::to_string(f + 3) + " release\n" +
                             Tap(f + 8, kPauseButton) + Tap(f + 30, kPauseRestart) +
                             Events(win, FirstMove(win), 1 << 30, again);
  const auto trace = Run(restart + 1500, script, "--level 1");
  EXPECT_EQ(FramesOf(trace, "LevelManager.LoadLevelRequest", {1}), (std::vector<std::int64_t>{2, restart}))
      << "the restart loads the level being played";
  const auto wins = Of(trace, "FinishScene.OnWin");
  ASSERT_EQ(wins.size(), 1u) << "no win but the fresh copy's";
  EXPECT_GT(wins[0].frame, restart);
  EXPECT_EQ(wins[0].payload, json::array({4})) << "the lead and the three prisoners he freed again";
  EXPECT_GT(FrameOf(trace, "LevelManager.CloseLevelRequest"), wins[0].frame);
  EXPECT_EQ(FramesOf(trace, "LevelManager.LoadLevelRequest", {2}).size(), 1u) << "its next button moves on";
}

struct LoseRestartCase {
  const char* name;
  std::string script;   // plays the last level to its loss
  int restart;          // the frame of the tap on the lose screen's restart button
  const char* options;
};
void PrintTo(const LoseRestartCase& c, std::ostream* os) { *os << c.name; }

// The last level lost on time, its lead waiting in the corner of his bunk beside the spawn; and lost with every lead
// killed in turn after the proof's group has been freed, their bodies lying among the crates of the hall.
LoseRestartCase LostOnTime() {
  const int lost = kStartTap + (kLeadIn + TimeToPlay("the_break.json")) * 60;
  return {"LostOnTime", Events(Script("the_break.lose.txt"), 0, 1 << 30), lost + 300, ""};
}
LoseRestartCase EveryLeadKilled() {
  std::string script = Events(Script("the_break.win.txt"), 0, 1300) + "1301 release\n";
  for (int kill = 1310; kill < 1490; kill += 30) script += Tap(kill, kKillButton);
  return {"EveryLeadKilled", script, 1700, "--debug"};
}

class LoseScreenRestart : public HeadlessGame, public ::testing::WithParamInterface<LoseRestartCase> {};

TEST_P(LoseScreenRestart, TheFreshCopyStartsUntouchedByTheClosedOne) {
  const LoseRestartCase& c = GetParam();
  const auto trace =
      Run(c.restart + 60, c.script + Tap(c.restart, kLoseRestart), std::string("--level 24 ") + c.options);
  ASSERT_EQ(FramesOf(trace, "LoseOverlay.OnLose", json::array()).size(), 1u);
  const std::int64_t reload = FrameOf(trace, "LevelManager.LoadLevelRequest", c.restart);
  ASSERT_EQ(reload, c.restart + 1);
  // Only play publishes these; with no input since the restart, the fresh copy has none of them to make.
  const std::set<std::string> play = {"BaseFollower.OnPlayerFree",   "BaseSecurity.OnEnemyDetected",
                                      "BaseSecurity.OnPlayerCatched", "GameManager.OnPlayerDead",
                                      "BaseDestructible.OnDestroyed", "BaseTrap.OnTrapActivated",
                                      "GameManager.OnFinish",         "FinishScene.OnWin"};
  for (const auto& p : trace)
    if (p.frame >= reload && play.count(p.channel)) ADD_FAILURE() << p.channel << " " << p.payload << " at " << p.frame;
}

INSTANTIATE_TEST_SUITE_P(LastLevel, LoseScreenRestart, ::testing::Values(LostOnTime(), EveryLeadKilled()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
