// `cellbreak check` builds every level and names, by file and object, the objects whose components lack what
// they need, a level that is no level, and one whose navigation data cannot be built; the same pieces made from
// the shipped templates pass. A start scene whose level list cannot be played is named too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The lines `cellbreak check` prints for `content`, and its exit code.
std::pair<std::set<std::string>, int> Check(const fs::path& content) {
  const fs::path out = content.parent_path() / "out.txt";
  const std::string command = std::string(CELLBREAK_EXE) + " check --content " + content.string() + " > " +
                              out.string() + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  std::set<std::string> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return {lines, WEXITSTATUS(status)};
}

// A copy of the shipped content in a fresh folder, removed with the fixture.
class LevelCheck : public ::testing::Test {
 protected:
  LevelCheck() {
    content = folder / "content";
    fs::copy(CELLBREAK_CONTENT_DIR, content, fs::copy_options::recursive);
  }

  testsupport::TempDir temp;
  fs::path folder = temp.Path();
  fs::path content;
};

constexpr const char* kLevel = R"({"name": "Broken", "components": [{"type": "Level"}], "children": [
  {"name": "Floor", "layer": "Floor", "scale": [30, 0.1, 30], "components": [{"type": "BoxCollider"}]},
  {"name": "Trap", "components": [{"type": "BoxCollider"}, {"type": "SpikeTrap", "_targetLayers": ["Player"]}]},
  {"name": "GoodTrap", "template": "templates/spike_trap.json"},
  {"name": "Door", "components": [{"type": "AutomaticDoor", "_parts": []}]},
  {"name": "HalfDoor", "components": [{"type": "AutomaticDoor", "_parts": ["@HalfDoor/Leaf:AutomaticDoorPart"]}],
   "children": [{"name": "Leaf", "components": [{"type": "AutomaticDoorPart", "ActivePart": "@HalfDoor/Leaf"}]}]},
  {"name": "GoodDoor", "template": "templates/automatic_door.json"},
  {"name": "Cell", "components": [{"type": "FreePrisoners", "_players": []}]},
  {"name": "GoodCell", "template": "templates/cell.json"},
  {"name": "Exit", "children": [{"name": "Finish", "components": [{"type": "Finish"}]}]},
  {"name": "GoodExit", "template": "templates/exit_truck.json"},
  {"name": "GoodHelicopter", "template": "templates/exit_helicopter.json"}
]})";

// A floor far beyond what the navigation build takes.
constexpr const char* kVastLevel = R"({"name": "Vast", "components": [{"type": "Level"}], "children": [
  {"name": "Floor", "layer": "Floor", "scale": [1000, 0.1, 1000], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]},
  {"name": "Exit", "template": "templates/exit_truck.json"}
]})";

// Sound in every part, and no level: neither a Level to load nor an exit to reach.
constexpr const char* kNoLevel = R"({"name": "Yard", "children": [
  {"name": "Floor", "layer": "Floor", "scale": [30, 0.1, 30], "components": [{"type": "BoxCollider"}]}
]})";

TEST_F(LevelCheck, NamesEachObjectThatLacksWhatItsComponentsNeed) {
  std::ofstream(content / "levels" / "broken.json") << kLevel;
  std::ofstream(content / "levels" / "vast.json") << kVastLevel;
  std::ofstream(content / "levels" / "yard.json") << kNoLevel;
  const auto [lines, code] = Check(content);
  EXPECT_EQ(code, 1);
  const std::set<std::string> expected = {
      "levels/broken.json: object Broken/Trap: a trap needs its collider in _collider",
      "levels/broken.json: object Broken/Door: a door needs _parts, each with its ActivePart and ActivePos",
      "levels/broken.json: object Broken/HalfDoor: a door needs _parts, each with its ActivePart and ActivePos",
      "levels/broken.json: object Broken/Cell: a cell needs the prisoners it frees in _players",
      "levels/broken.json: object Broken/Exit/Finish: an exit needs a vehicle (a truck or a helicopter) beside its "
      "finish",
      "levels/vast.json: navigation: the walkable floors span more than the limit of 250 m along an axis",
      "levels/yard.json: a level needs a Level on its root object",
      "levels/yard.json: a level needs an exit: a Finish",
      "8 content error(s)",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(LevelCheck, NamesALevelListThatCannotBePlayed) {
  const struct {
    nlohmann::json levels;  // the LevelManager's prefabsLevels
    const char* error;
  } cases[] = {
      {nlohmann::json::array(), "scenes/start.json: /children/2/components/0: LevelManager lists no level in prefabsLevels"},
      {{"levels/first_steps.json", "templates/guard.json"},
       "scenes/start.json: /children/2/components/0/prefabsLevels/1: level \"templates/guard.json\" lies outside "
       "levels/, where the level templates are"},
  };
  const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(content / "scenes/start.json"));
  for (const auto& c : cases) {
    nlohmann::json scene = shipped;
    ASSERT_EQ(scene["children"][2]["components"][0]["type"], "LevelManager");
    scene["children"][2]["components"][0]["prefabsLevels"] = c.levels;
    std::ofstream(content / "scenes/start.json") << scene.dump();
    const auto [lines, code] = Check(content);
    EXPECT_EQ(code, 1) << c.error;
    EXPECT_EQ(lines, (std::set<std::string>{c.error, "1 content error(s)"}));
  }
}

// The first component of class `type` in the object tree `object`, or null.
nlohmann::json* FirstComponent(nlohmann::json& object, const std::string& type) {
  if (object.contains("components"))
    for (nlohmann::json& component : object["components"])
      if (component.value("type", "") == type) return &component;
  if (object.contains("children"))
    for (nlohmann::json& child : object["children"])
      if (nlohmann::json* found = FirstComponent(child, type)) return found;
  return nullptr;
}

// One field of the shipped content set to a value it cannot play with: the first component of a class in a file.
struct Mutation {
  const char* name;
  const char* file;
  const char* type;  // "" for the root object itself
  const char* field;
  nlohmann::json value;
  friend void PrintTo(const Mutation& m, std::ostream* os) { *os << m.name; }
};

class RunRefusal : public LevelCheck, public ::testing::WithParamInterface<Mutation> {};

// A run on content that `check` refuses stops before its first frame, with the errors `check` prints.
TEST_P(RunRefusal, ARunRefusesWhatCheckRefusesWithTheSameErrors) {
  const Mutation& m = GetParam();
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(content / m.file));
  nlohmann::json* target = *m.type ? FirstComponent(doc, m.type) : &doc;
  ASSERT_TRUE(target) << m.file << " has no " << m.type;
  (*target)[m.field] = m.value;
  std::ofstream(content / m.file) << doc.dump();

  auto [checked, code] = Check(content);
  EXPECT_EQ(code, 1);
  std::set<std::string> expected;
  for (const std::string& line : checked)
    if (line.find("content error(s)") == std::string::npos) expected.insert("cellbreak: " + line);
  EXPECT_FALSE(expected.empty());

  const fs::path err = folder / "err.txt";
  const std::string command = std::string(CELLBREAK_EXE) + " --headless --frames 30 --content " + content.string() +
                              " --data-dir " + (folder / "data").string() + " > /dev/null 2> " + err.string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::set<std::string> reported;
  std::ifstream in(err);
  for (std::string line; std::getline(in, line);) reported.insert(line);
  EXPECT_EQ(reported, expected);
}

INSTANTIATE_TEST_SUITE_P(
    LevelCheck, RunRefusal,
    ::testing::Values(
        Mutation{"WallAtTheEdgeOfTheFloats", "levels/first_steps.json", "", "position", {3e38, 3e38, 3e38}},
        Mutation{"FloorScaledBeyondTheNavigationBuild", "levels/first_guard.json", "BoxCollider", "size", {1000, 1, 1000}},
        Mutation{"AnimatorRacing", "templates/figure_guard.json", "Animator", "speed", 1e39},
        Mutation{"NoTimeToPlay", "levels/two_towers.json", "Level", "_timeToPlay", 0},
        Mutation{"LeastTimeToPlay", "levels/two_towers.json", "Level", "_timeToPlay", -2147483648},
        Mutation{"ConeOfAMillionRays", "templates/guard.json", "ViewportGenerator", "raysNumberPerAngle", 1000000},
        Mutation{"ConeWiderThanAHalfTurn", "templates/guard.json", "ViewportGenerator", "angle", 720},
        Mutation{"NoRestartButton", "scenes/start.json", "LoseOverlay", "_restartButton", nullptr},
        Mutation{"AgentStoppingBehindItsGoal", "templates/guard.json", "NavAgent", "stoppingDistance", -5},
        Mutation{"NoLevels", "scenes/start.json", "LevelManager", "prefabsLevels", nlohmann::json::array()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
