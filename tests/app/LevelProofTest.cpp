// Every level in play order is proven by two input scripts kept beside it, levels/level_NN.win.txt and
// level_NN.lose.txt: each is played headless from the start screen with --level N and read back from the trace.
// A win script names the number of prisoners that escape in a comment line, `# expect-escaped: N`.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/input/InputScript.h"
#include "tests/app/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using apptest::HeadlessGame;
using apptest::Publication;
using nlohmann::json;

constexpr int kFramesAfterLastEvent = 600;  // a script without a quit line runs 10 s past its last event
constexpr int kDefaultTimeToPlay = 30;      // seconds, as Level has it
constexpr int kSecondsBeyondTheTime = 5;    // the lead-in before the countdown, and a margin

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The level templates that the start scene's LevelManager lists, in play order.
std::vector<std::string> LevelTemplates(const fs::path& content) {
  const std::function<std::vector<std::string>(const json&)> find = [&](const json& object) {
    for (const json& component : object.value("components", json::array()))
      if (component.value("type", "") == "LevelManager")
        return component["prefabsLevels"].get<std::vector<std::string>>();
    for (const json& child : object.value("children", json::array()))
      if (auto found = find(child); !found.empty()) return found;
    return std::vector<std::string>{};
  };
  return find(json::parse(ReadText(content / "scenes/start.json")));
}

int LevelCount(const fs::path& content) { return static_cast<int>(LevelTemplates(content).size()); }

// Seconds on the countdown of level `level` (from 1).
int TimeToPlay(const fs::path& content, int level) {
  const json tmpl = json::parse(ReadText(content / LevelTemplates(content).at(level - 1)));
  for (const json& component : tmpl.value("components", json::array()))
    if (component.value("type", "") == "Level") return component.value("_timeToPlay", kDefaultTimeToPlay);
  return kDefaultTimeToPlay;
}

fs::path ProofScript(const fs::path& content, int level, const char* outcome) {
  return content / "levels" / fmt::format("level_{:02}.{}.txt", level, outcome);
}

// The proof scripts that levels 1..LevelCount lack, by path.
std::vector<std::string> MissingProofs(const fs::path& content) {
  std::vector<std::string> missing;
  for (int level = 1; level <= LevelCount(content); ++level)
    for (const char* outcome : {"win", "lose"})
      if (const fs::path script = ProofScript(content, level, outcome); !fs::is_regular_file(script))
        missing.push_back(script.string());
  return missing;
}

// The `# expect-escaped: N` of a win script.
std::optional<int> ExpectedEscapes(const std::string& script) {
  static const std::regex line(R"(^#\s*expect-escaped:\s*(\d+)\s*$)");
  std::smatch m;
  std::istringstream in(script);
  for (std::string text; std::getline(in, text);)
    if (std::regex_match(text, m, line)) return std::stoi(m[1]);
  return std::nullopt;
}

// The frames a script's run lasts: up to its quit line; without one, 10 s past its last event, and at least
// `atLeast` seconds past its first event.
int FramesFor(const std::string& script, int atLeast = 0) {
  engine::InputScript parsed;
  EXPECT_TRUE(parsed.Parse(script));
  if (parsed.Events().empty()) return kFramesAfterLastEvent;
  for (const engine::InputEvent& e : parsed.Events())
    if (e.kind == engine::InputEvent::Kind::Quit) return static_cast<int>(e.frame);
  const auto first = parsed.Events().front().frame, last = parsed.LastFrame();
  return static_cast<int>(std::max(last + kFramesAfterLastEvent, first + atLeast * 60));
}

// The first publication of `channel`, or none.
const Publication* First(const std::vector<Publication>& trace, const std::string& channel) {
  for (const Publication& p : trace)
    if (p.channel == channel) return &p;
  return nullptr;
}

class LevelProof : public HeadlessGame, public ::testing::WithParamInterface<int> {
 protected:
  // Plays `script` at the parameter's level, for at least `atLeast` seconds; checks that the level played is
  // that one.
  std::vector<Publication> Play(const std::string& script, int atLeast = 0) {
    const auto trace = Run(FramesFor(script, atLeast), script, "--level " + std::to_string(GetParam()));
    const Publication* load = First(trace, "LevelManager.LoadLevelRequest");
    EXPECT_TRUE(load && load->payload == json::array({GetParam()})) << "the run must play level " << GetParam();
    return trace;
  }
};

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (int level = 1; level <= LevelCount(CELLBREAK_CONTENT_DIR); ++level) levels.push_back(level);
  return levels;
}

TEST_P(LevelProof, TheWinScriptEscapesWithTheExpectedGroup) {
  const fs::path file = ProofScript(CELLBREAK_CONTENT_DIR, GetParam(), "win");
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing: every level needs a script that wins it";
  const std::string script = ReadText(file);
  const std::optional<int> expected = ExpectedEscapes(script);
  ASSERT_TRUE(expected) << file << " lacks its `# expect-escaped: N` line";
  const auto trace = Play(script);
  const Publication* win = First(trace, "FinishScene.OnWin");
  ASSERT_TRUE(win) << file << " does not win level " << GetParam();
  EXPECT_EQ(win->payload, json::array({*expected})) << "prisoners escaped";
  const Publication* lose = First(trace, "LoseOverlay.OnLose");
  EXPECT_FALSE(lose && lose->frame <= win->frame) << "lost at frame " << lose->frame << " before the win";
}

TEST_P(LevelProof, TheLoseScriptLoses) {
  const fs::path file = ProofScript(CELLBREAK_CONTENT_DIR, GetParam(), "lose");
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing: every level needs a script that loses it";
  // A loss on time needs the countdown to run out.
  const int seconds = TimeToPlay(CELLBREAK_CONTENT_DIR, GetParam()) + kSecondsBeyondTheTime;
  const auto trace = Play(ReadText(file), seconds);
  const Publication* lose = First(trace, "LoseOverlay.OnLose");
  ASSERT_TRUE(lose) << file << " does not lose level " << GetParam();
  const Publication* win = First(trace, "FinishScene.OnWin");
  EXPECT_FALSE(win && win->frame <= lose->frame) << "won at frame " << win->frame << " before the loss";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelProof, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class LevelProofs : public HeadlessGame {};

TEST_F(LevelProofs, EveryShippedLevelHasBothScripts) {
  EXPECT_EQ(MissingProofs(CELLBREAK_CONTENT_DIR), std::vector<std::string>{});
}

TEST_F(LevelProofs, ALevelWithoutBothScriptsIsNamed) {
  fs::create_directories(folder / "scenes");
  fs::create_directories(folder / "levels");
  std::ofstream(folder / "scenes/start.json") << R"({"name": "Start", "children": [{"name": "Levels",
      "components": [{"type": "LevelManager", "prefabsLevels": ["levels/a.json", "levels/b.json"]}]}]})";
  for (const char* name : {"level_01.win.txt", "level_01.lose.txt", "level_02.win.txt", "level_03.lose.txt"})
    std::ofstream(folder / "levels" / name) << "30 press 540 960\n31 release\n";
  fs::create_directories(folder / "levels/level_02.lose.txt");  // a folder is no script
  EXPECT_EQ(MissingProofs(folder), std::vector<std::string>{(folder / "levels/level_02.lose.txt").string()});
}

TEST_F(LevelProofs, TheExpectationComesFromItsCommentLine) {
  const struct {
    const char* script;
    std::optional<int> expected;
  } cases[] = {
      {"# expect-escaped: 3\n30 press 540 960\n", 3},
      {"# Level 4: the yard\n#expect-escaped:12  \n30 press 540 960\n", 12},
      {"30 press 540 960\n# expect-escaped: 2\n", 2},
      {"# expect-escaped: some\n", std::nullopt},
      {"# expects 3 to escape\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpectedEscapes(c.script), c.expected) << c.script;
}

TEST_F(LevelProofs, AScriptRunsToItsQuitLineOrAWhilePastItsLastEvent) {
  const struct {
    const char* script;
    int atLeast;  // seconds
    int frames;
  } cases[] = {
      {"30 press 540 960\n31 release\n900 quit\n", 60, 900},
      {"30 press 540 960\n31 release\n", 0, 31 + kFramesAfterLastEvent},
      {"30 press 540 960\n31 release\n", 60, 30 + 3600},
      {"30 drag 540 960 540 1200 40\n", 0, 71 + kFramesAfterLastEvent},  // up to the drag's release
      {"# nothing\n", 0, kFramesAfterLastEvent},
  };
  for (const auto& c : cases) EXPECT_EQ(FramesFor(c.script, c.atLeast), c.frames) << c.script << c.atLeast;
}

// The same content, script and seed give the same trace, byte for byte: on the first level, and on one whose win
// breaks through crates, where the physics decides what falls when.
TEST_F(LevelProofs, AWinReplaysToTheSameTrace) {
  const struct {
    int level;
    bool breaksCrates;
  } cases[] = {{1, false}, {11, true}};
  for (const auto& [level, breaksCrates] : cases) {
    const fs::path file = ProofScript(CELLBREAK_CONTENT_DIR, level, "win");
    ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing";
    const std::string script = ReadText(file);
    std::string traces[2];
    for (std::string& trace : traces) {
      fs::remove_all(folder / "data");
      Run(FramesFor(script), script, "--level " + std::to_string(level) + " --seed 7");
      trace = ReadText(folder / "trace.jsonl");
    }
    EXPECT_FALSE(traces[0].empty()) << level;
    EXPECT_EQ(traces[0].find("BaseDestructible.OnDestroyed") != std::string::npos, breaksCrates) << level;
    EXPECT_TRUE(traces[0] == traces[1]) << "the two runs' traces of level " << level << " differ";
  }
}

}  // namespace
