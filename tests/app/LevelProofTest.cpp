// Every level in play order is proven by two input scripts kept beside it and named after it (levels/yard.json:
// levels/yard.win.txt and levels/yard.lose.txt): each is played headless from the start screen with --level N, N
// its place in play order, and read back from the trace.
// A win script names the number of prisoners that escape in a comment line, `# expect-escaped: N`; a lose script
// names how it loses, `# expect-loss: timer|caught|trap NAME`, and may name how many it frees on the way,
// `# expect-freed: K`.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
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
  return (content / LevelTemplates(content).at(level - 1)).replace_extension(fmt::format(".{}.txt", outcome));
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

// A proof's comment line `# KEY: VALUE`, the first with its key.
struct Claim {
  enum class State { Missing, Malformed, Read };
  State state = State::Missing;
  std::string value;  // when read: what the value's pattern captured, each run of blanks made one space
  bool operator==(const Claim&) const = default;
};

// The `# key: ...` line of `script` read with `value`, a pattern of the whole value with one group.
Claim ReadClaim(const std::string& script, const std::string& key, const std::regex& value) {
  static const std::regex line(R"(^#\s*([a-z-]+):(.*)$)");
  static const std::regex blanks(R"(\s+)");
  std::smatch m, v;
  std::istringstream in(script);
  for (std::string text; std::getline(in, text);) {
    if (!std::regex_match(text, m, line) || m[1] != key) continue;
    const std::string said = m[2];
    if (!std::regex_match(said, v, value)) return {Claim::State::Malformed, said};
    return {Claim::State::Read, std::regex_replace(v[1].str(), blanks, " ")};
  }
  return {};
}

const std::regex& Count() {
  static const std::regex count(R"(\s*(\d+)\s*)");
  return count;
}

// The `# expect-escaped: N` of a win script.
std::optional<int> ExpectedEscapes(const std::string& script) {
  const Claim claim = ReadClaim(script, "expect-escaped", Count());
  if (claim.state != Claim::State::Read) return std::nullopt;
  return std::stoi(claim.value);
}

// The `# expect-freed: K` of a lose script.
Claim ExpectedFreed(const std::string& script) { return ReadClaim(script, "expect-freed", Count()); }

// The `# expect-loss: timer|caught|trap NAME` of a lose script, read as "timer", "caught" or "trap NAME".
Claim ExpectedLoss(const std::string& script) {
  static const std::regex loss(R"(\s*(timer|caught|trap\s+\S+)\s*)");
  return ReadClaim(script, "expect-loss", loss);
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

// How the trace's first loss came about, in the words of `# expect-loss`. The last lead announced before it
// decides: "caught" when a guard caught him, "trap NAME" when he died on the trap object NAME (the one his death
// names, or else the one whose blow landed in the frame of his death), "timer" when the countdown ran out while
// he lived. Anything else is described instead, so that it matches no claim.
std::string LossIn(const std::vector<Publication>& trace) {
  const Publication* lose = First(trace, "LoseOverlay.OnLose");
  if (!lose) return "no loss";
  json lead;
  const Publication* death = nullptr;
  bool caught = false, timeUp = false;
  for (const Publication* p = trace.data(); p != lose; ++p) {
    if (p->channel == "BaseFollower.Lead") {
      lead = p->payload.at(0);
      death = nullptr;
      caught = false;
    } else if (p->channel == "GameManager.OnPlayerDead" && p->payload.at(0) == lead && !death) {
      death = p;
    } else if (p->channel == "BaseSecurity.OnPlayerCatched" && p->payload.at(0) == lead) {
      caught = true;
    } else if (p->channel == "GameOverlay.OnTimerEnd" && !death) {
      timeUp = true;
    }
  }
  if (!death) return timeUp ? "timer" : "a loss with the lead alive and time left";
  if (caught) return "caught";
  if (const json& trap = death->payload.at(1); trap.is_string()) return "trap " + trap.get<std::string>();
  for (const Publication& p : trace)
    if (p.channel == "BaseTrap.OnTrapStruck" && p.frame == death->frame)
      return "trap " + p.payload.at(0).get<std::string>();
  return "a death of " + lead.dump() + " with no trap or guard";
}

// The prisoners announced free before the trace's first loss (or in all of it), each once.
int FreedIn(const std::vector<Publication>& trace) {
  const Publication* lose = First(trace, "LoseOverlay.OnLose");
  std::vector<json> freed;
  for (const Publication& p : trace) {
    if (&p == lose) break;
    if (p.channel != "BaseFollower.OnPlayerFree") continue;
    if (std::find(freed.begin(), freed.end(), p.payload.at(0)) == freed.end()) freed.push_back(p.payload.at(0));
  }
  return static_cast<int>(freed.size());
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
  const Publication* stars = First(trace, "ProgressData.OnStarsEarned");
  ASSERT_TRUE(stars) << file << " earns no stars";
  EXPECT_EQ(stars->payload, json::array({GetParam(), 3})) << file << ": a careful win earns three stars";
  const Publication* lose = First(trace, "LoseOverlay.OnLose");
  EXPECT_FALSE(lose && lose->frame <= win->frame) << "lost at frame " << lose->frame << " before the win";
}

TEST_P(LevelProof, TheLoseScriptLosesAsItSays) {
  const fs::path file = ProofScript(CELLBREAK_CONTENT_DIR, GetParam(), "lose");
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing: every level needs a script that loses it";
  const std::string script = ReadText(file);
  const Claim loss = ExpectedLoss(script);
  ASSERT_NE(loss.state, Claim::State::Missing) << file << " lacks its `# expect-loss: timer|caught|trap NAME` line";
  ASSERT_EQ(loss.state, Claim::State::Read) << file << ": `# expect-loss:" << loss.value
                                            << "` is not timer, caught or trap NAME";
  const Claim freed = ExpectedFreed(script);
  ASSERT_NE(freed.state, Claim::State::Malformed) << file << ": `# expect-freed:" << freed.value
                                                  << "` is not a count";
  // A loss on time needs the countdown to run out.
  const int seconds = TimeToPlay(CELLBREAK_CONTENT_DIR, GetParam()) + kSecondsBeyondTheTime;
  const auto trace = Play(script, seconds);
  const Publication* lose = First(trace, "LoseOverlay.OnLose");
  ASSERT_TRUE(lose) << file << " does not lose level " << GetParam();
  const Publication* win = First(trace, "FinishScene.OnWin");
  EXPECT_FALSE(win && win->frame <= lose->frame) << "won at frame " << win->frame << " before the loss";
  EXPECT_EQ(LossIn(trace), loss.value) << file << ": how the level was lost";
  if (freed.state == Claim::State::Read) {
    EXPECT_EQ(FreedIn(trace), std::stoi(freed.value)) << file << ": prisoners freed before the loss";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelProof, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class LevelProofs : public HeadlessGame {
 protected:
  // The folder of one run, named after how it plays and its level.
  fs::path RunDir(int level, const char* how) const { return folder / fmt::format("{}-{}", how, level); }
  // A headless run of `level` for `frames` from the input.txt of its folder, which also keeps its output.
  std::string Command(int level, const char* how, int frames, const std::string& extra) const {
    const fs::path dir = RunDir(level, how);
    return fmt::format("{} --headless --level {} --frames {} --input {} --data-dir {} --content {} {} > {} 2>&1",
                       CELLBREAK_EXE, level, frames, (dir / "input.txt").string(), (dir / "data").string(),
                       CELLBREAK_CONTENT_DIR, extra, (dir / "out.txt").string());
  }
  // Runs every command at once and waits for them all.
  static void RunAll(const std::vector<std::string>& commands) {
    std::string all;
    for (const std::string& c : commands) all += "(" + c + ") & ";
    ASSERT_EQ(std::system((all + "wait").c_str()), 0);
  }
  // The scene dump of every level in play order, taken once it is loaded: one run of each, all at once.
  std::vector<json> LoadedLevels() {
    const int levels = LevelCount(CELLBREAK_CONTENT_DIR);
    std::vector<std::string> looks;
    for (int level = 1; level <= levels; ++level) {
      fs::create_directories(RunDir(level, "look"));
      std::ofstream(RunDir(level, "look") / "input.txt") << "30 press 540 960\n31 release\n";
      looks.push_back(Command(level, "look", 40, "--dump " + (RunDir(level, "look") / "dump.json").string()));
    }
    RunAll(looks);
    std::vector<json> dumps;
    for (int level = 1; level <= levels; ++level)
      dumps.push_back(json::parse(ReadText(RunDir(level, "look") / "dump.json")));
    return dumps;
  }
};

// The prisoners of a loaded level's dump as the level counts them: the BasePlayers of objects active with all their
// parents.
int PrisonersIn(const json& dump) {
  std::vector<std::string> inactive;
  for (const json& object : dump)
    if (!object.value("active", true)) inactive.push_back(object["path"].get<std::string>() + "/");
  int prisoners = 0;
  for (const json& object : dump) {
    const std::string path = object["path"].get<std::string>() + "/";
    const bool active = std::none_of(inactive.begin(), inactive.end(),
                                     [&](const std::string& off) { return path.starts_with(off); });
    for (const json& component : object["components"])
      if (active && component["type"] == "BasePlayer") ++prisoners;
  }
  return prisoners;
}

// The escapes that earn a loaded level three stars: its Level's own count, or all its prisoners when that is 0.
int EscapesForAllStarsIn(const json& dump) {
  for (const json& object : dump)
    for (const json& component : object["components"])
      if (component["type"] == "Level" && component.value("_escapesForAllStars", 0) > 0)
        return component["_escapesForAllStars"];
  return PrisonersIn(dump);
}

TEST_F(LevelProofs, EveryShippedLevelHasBothScripts) {
  EXPECT_EQ(MissingProofs(CELLBREAK_CONTENT_DIR), std::vector<std::string>{});
}

TEST_F(LevelProofs, ALevelWithoutBothScriptsIsNamed) {
  fs::create_directories(folder / "scenes");
  fs::create_directories(folder / "levels");
  std::ofstream(folder / "scenes/start.json") << R"({"name": "Start", "children": [{"name": "Levels",
      "components": [{"type": "LevelManager", "prefabsLevels": ["levels/a.json", "levels/b.json"]}]}]})";
  for (const char* name : {"a.win.txt", "a.lose.txt", "b.win.txt", "first_guard.lose.txt"})
    std::ofstream(folder / "levels" / name) << "30 press 540 960\n31 release\n";
  fs::create_directories(folder / "levels/b.lose.txt");  // a folder is no script
  EXPECT_EQ(MissingProofs(folder), std::vector<std::string>{(folder / "levels/b.lose.txt").string()});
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

TEST_F(LevelProofs, TheLossAndTheFreedComeFromTheirCommentLines) {
  using State = Claim::State;
  const struct {
    const char* script;
    Claim loss;
    Claim freed;
  } cases[] = {
      {"# expect-loss: timer\n30 press 540 960\n", {State::Read, "timer"}, {}},
      {"# Level 2: the yard\n#expect-loss:caught  \n# expect-freed: 0\n", {State::Read, "caught"}, {State::Read, "0"}},
      {"30 press 540 960\n# expect-loss:  trap   CellSpikes \n", {State::Read, "trap CellSpikes"}, {}},
      {"# expect-loss: trap\n", {State::Malformed, " trap"}, {}},
      {"# expect-loss: crusher\n# expect-freed: none\n", {State::Malformed, " crusher"}, {State::Malformed, " none"}},
      {"# expect-loss: timer caught\n", {State::Malformed, " timer caught"}, {}},
      {"# expect-loss: trap Jaws\n# expect-loss: timer\n", {State::Read, "trap Jaws"}, {}},
      {"# Level 5 lost: the lead dies in the crusher\n# expect-escaped: 3\n", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpectedLoss(c.script), c.loss) << c.script;
    EXPECT_EQ(ExpectedFreed(c.script), c.freed) << c.script;
  }
}

Publication At(std::int64_t frame, const char* channel, json payload = json::array()) {
  return {frame, channel, std::move(payload)};
}

TEST_F(LevelProofs, ALossReadsAsTheLastLeadsEnd) {
  const json none;
  const Publication lead = At(3, "BaseFollower.Lead", {"Lead"});
  const Publication lost = At(900, "LoseOverlay.OnLose");
  const struct {
    const char* name;
    std::vector<Publication> trace;
    std::string loss;
  } cases[] = {
      {"TimeRunsOut", {lead, At(899, "GameOverlay.OnTimerEnd"), lost}, "timer"},
      {"Caught",
       {lead, At(400, "BaseSecurity.OnPlayerCatched", {"Lead"}), At(400, "GameManager.OnPlayerDead", {"Lead", none}),
        lost},
       "caught"},
      {"TrapNamedByTheDeath", {lead, At(400, "GameManager.OnPlayerDead", {"Lead", "Jaws"}), lost}, "trap Jaws"},
      {"TrapWhoseBlowLandsWithTheDeath",
       {lead, At(292, "BaseTrap.OnTrapActivated", {"CellSpikes"}), At(297, "GameManager.OnPlayerDead", {"Lead", none}),
        At(297, "BaseTrap.OnTrapStruck", {"CellSpikes"}), lost},
       "trap CellSpikes"},
      {"ABlowInAnotherFrameNamesNoTrap",
       {lead, At(250, "BaseTrap.OnTrapStruck", {"Spikes"}), At(297, "GameManager.OnPlayerDead", {"Lead", none}), lost},
       R"(a death of "Lead" with no trap or guard)"},
      {"AnotherPrisonersCatchIsNotTheLeads",
       {lead, At(300, "BaseSecurity.OnPlayerCatched", {"Inmate"}),
        At(400, "GameManager.OnPlayerDead", {"Lead", "Jaws"}), lost},
       "trap Jaws"},
      {"TheSuccessorsEndDecides",
       {lead, At(300, "GameManager.OnPlayerDead", {"Lead", "Jaws"}), At(320, "BaseFollower.Lead", {"Inmate"}),
        At(400, "BaseSecurity.OnPlayerCatched", {"Inmate"}), At(400, "GameManager.OnPlayerDead", {"Inmate", none}),
        lost},
       "caught"},
      {"TimeRunsOutOnTheSuccessor",
       {lead, At(300, "BaseSecurity.OnPlayerCatched", {"Lead"}), At(300, "GameManager.OnPlayerDead", {"Lead", none}),
        At(320, "BaseFollower.Lead", {"Inmate"}), At(899, "GameOverlay.OnTimerEnd"), lost},
       "timer"},
      {"NothingAfterTheLossCounts",
       {lead, At(899, "GameOverlay.OnTimerEnd"), lost, At(901, "GameManager.OnPlayerDead", {"Lead", "Jaws"})},
       "timer"},
      {"LostWithTheLeadAliveAndTimeLeft", {lead, lost}, "a loss with the lead alive and time left"},
      {"NoLoss", {lead, At(900, "FinishScene.OnWin", {1})}, "no loss"},
  };
  for (const auto& c : cases) EXPECT_EQ(LossIn(c.trace), c.loss) << c.name;
}

TEST_F(LevelProofs, TheFreedAreThoseAnnouncedBeforeTheLossEachOnce) {
  const std::vector<Publication> trace = {
      At(3, "BaseFollower.Lead", {"Lead"}),
      At(100, "BaseFollower.OnPlayerFree", {"Inmate1"}),
      At(140, "BaseFollower.OnPlayerFree", {"Inmate1"}),  // freed again by his cell
      At(150, "BaseFollower.OnPlayerFree", {"Inmate2"}),
      At(900, "LoseOverlay.OnLose"),
      At(901, "BaseFollower.OnPlayerFree", {"Inmate3"}),
  };
  EXPECT_EQ(FreedIn(trace), 2);
  EXPECT_EQ(FreedIn({}), 0);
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
  } cases[] = {{1, false}, {21, true}};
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

// Where the lead starts and where the finish waits on level `level` (x, z in metres), read from a scene dump taken
// once the level is loaded.
struct Ground {
  float leadX = 0, leadZ = 0, exitX = 0, exitZ = 0;
};

// A level asks for more than a mindless run: holding the finger up, or running straight at the exit, wins at most
// two of the game's levels. Every level is played both ways at once, each run in a folder of its own.
TEST_F(LevelProofs, AMindlessRunWinsAtMostTwoLevels) {
  const int levels = LevelCount(CELLBREAK_CONTENT_DIR);
  const std::vector<json> dumps = LoadedLevels();
  ASSERT_EQ(static_cast<int>(dumps.size()), levels);

  // Steering by screen direction: right is +x, up is +z. The finger is lifted for a frame every five seconds, so
  // that a press made before the lead may move is made again once he may.
  const auto steer = [](float dx, float dz, int frames) {
    const float length = std::max(std::hypot(dx, dz), 1e-3f);
    const int x = 540 + static_cast<int>(300 * dx / length), y = 960 + static_cast<int>(300 * dz / length);
    std::string script = "30 press 540 960\n31 release\n";
    for (int f = 60; f + 300 < frames; f += 300)
      script += fmt::format("{} press 540 960\n{} move {} {}\n{} release\n", f, f + 1, x, y, f + 299);
    return script;
  };
  const char* const ways[] = {"up", "exit"};
  std::vector<std::string> runs;
  for (int level = 1; level <= levels; ++level) {
    Ground g;
    for (const json& object : dumps[level - 1])
      for (const json& component : object["components"]) {
        const auto& at = object["position"];
        if (component["type"] == "BasePlayer" && component.value("IsLead", false)) g.leadX = at[0], g.leadZ = at[2];
        if (component["type"] == "Finish") g.exitX = at[0], g.exitZ = at[2];
      }
    const int frames = (TimeToPlay(CELLBREAK_CONTENT_DIR, level) + kSecondsBeyondTheTime) * 60;
    const std::string scripts[] = {steer(0, 1, frames), steer(g.exitX - g.leadX, g.exitZ - g.leadZ, frames)};
    for (int w = 0; w < 2; ++w) {
      fs::create_directories(RunDir(level, ways[w]));
      std::ofstream(RunDir(level, ways[w]) / "input.txt") << scripts[w];
      runs.push_back(Command(level, ways[w], frames, "--trace " + (RunDir(level, ways[w]) / "trace.jsonl").string()));
    }
  }
  RunAll(runs);

  for (const char* way : ways) {
    std::vector<int> won;
    for (int level = 1; level <= levels; ++level) {
      std::vector<Publication> trace;
      std::ifstream in(RunDir(level, way) / "trace.jsonl");
      for (std::string line; std::getline(in, line);)
        if (const json record = json::parse(line); record.contains("channel"))
          trace.push_back({record["frame"], record["channel"], record["payload"]});
      const Publication* win = First(trace, "FinishScene.OnWin");
      const Publication* lose = First(trace, "LoseOverlay.OnLose");
      if (win && !(lose && lose->frame <= win->frame)) won.push_back(level);
    }
    EXPECT_LE(won.size(), 2u) << "levels won by running " << way << ": " << fmt::format("{}", fmt::join(won, " "));
  }
}

// A careful player's win earns three stars: the escapes that earn them, where some prisoners must die for the rest,
// are as many as the level's win script gets out, and everyone's where all of them can.
TEST_F(LevelProofs, ThreeStarsTakeAsManyEscapesAsTheWinScriptGetsOut) {
  const std::vector<json> dumps = LoadedLevels();
  for (int level = 1; level <= static_cast<int>(dumps.size()); ++level) {
    const fs::path file = ProofScript(CELLBREAK_CONTENT_DIR, level, "win");
    EXPECT_EQ(std::optional<int>(EscapesForAllStarsIn(dumps[level - 1])), ExpectedEscapes(ReadText(file)))
        << file << ": escapes for three stars";
  }
}

TEST_F(LevelProofs, ThePrisonersOfADumpAreThePlayersOfActiveObjects) {
  const json player = {{"type", "BasePlayer"}};
  const auto object = [](const char* path, bool active, json components) {
    return json{{"path", path}, {"active", active}, {"components", std::move(components)}};
  };
  const json dump = {
      object("Yard", true, json::array({{{"type", "Level"}}})),
      object("Yard/Lead", true, json::array({player})),
      object("Yard/Cell", false, json::array()),
      object("Yard/Cell/Inmate", true, json::array({player})),
      object("Yard/CellWest", true, json::array()),
      object("Yard/CellWest/Inmate", true, json::array({player})),
      object("Yard/Spare", false, json::array({player})),
  };
  EXPECT_EQ(PrisonersIn(dump), 2);
  EXPECT_EQ(EscapesForAllStarsIn(dump), 2);
  json counted = dump;
  counted[0]["components"][0]["_escapesForAllStars"] = 1;
  EXPECT_EQ(EscapesForAllStarsIn(counted), 1);
}

}  // namespace
