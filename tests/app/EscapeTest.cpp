// Whole runs of the shipped game through the escape: a won level leads to the next, the last leads back to the
// first, and a level whose time runs out is lost. Read back from the trace, the analytics file and the save.
#include <fstream>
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
  const auto trace = Run(1400, Script("level_01.win.txt"));
  EXPECT_EQ(ExpectEscapeInOrder(trace, 2), 4) << "the lead and the three prisoners he freed";
  const std::size_t finish = Next(trace, "GameManager.OnFinish", 0);
  const std::size_t next = Next(trace, "LevelManager.NextLevelRequest", finish);
  ASSERT_LT(next, trace.size());
  const auto sounds = SoundsFrom(trace, finish, trace[next].frame);
  EXPECT_EQ(sounds, (std::vector{SoundType::Engine, SoundType::CountTick, SoundType::CountTick, SoundType::CountTick,
                                 SoundType::CountTick, SoundType::RewardChime, SoundType::ButtonTap}))
      << "the vehicle leaves, the count ticks once a prisoner, the reward chimes, the button taps";
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"LevelStarted 1", "LevelPassed 1", "LevelStarted 2"}));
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
          component["prefabsLevels"] = {"levels/level_01.json", "levels/level_02.json"};
  std::ofstream(content / "scenes/start.json") << scene.dump();
  StoreLevel(2);
  // The script quits soon after its tap on the next button; here the run goes on to see the next level come.
  std::string script;
  std::istringstream lines(Script("level_02.win.txt"));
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

TEST_F(Escape, ALevelWhoseTimeRunsOutIsLost) {
  const int limit = json::parse(ReadText(std::filesystem::path(CELLBREAK_CONTENT_DIR) / "levels/level_01.json"))
                        ["components"][0]["_timeToPlay"];
  const int tap = 31, leadIn = 3;
  const int stingDelay = 3;  // the lose screen's
  const auto trace = Run(tap + (leadIn + limit + stingDelay + 1) * 60, "30 press 540 960\n31 release\n");
  const auto ends = FramesOf(trace, "GameOverlay.OnTimerEnd", json::array());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], tap + (leadIn + limit) * 60, 2);
  EXPECT_EQ(FramesOf(trace, "LoseOverlay.OnLose", json::array()), ends);
  EXPECT_EQ(Analytics().back(), "LevelFailed 1");
  const auto stings = FramesOf(trace, "AudioManager.OnSoundRequested", json::array({SoundType::LoseSting}));
  ASSERT_EQ(stings.size(), 1u);
  EXPECT_NEAR(stings[0] - ends[0], stingDelay * 60, 1) << "as the lose screen appears";
}

}  // namespace
