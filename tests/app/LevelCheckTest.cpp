// `cellbreak check` builds every level and names, by file and object, the objects whose components lack what
// they need, and a level whose navigation data cannot be built; the same pieces made from the shipped templates pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevel = R"({"name": "Broken", "children": [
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
constexpr const char* kVastLevel = R"({"name": "Vast", "children": [
  {"name": "Floor", "layer": "Floor", "scale": [1000, 0.1, 1000], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]}
]})";

TEST(LevelCheck, NamesEachObjectThatLacksWhatItsComponentsNeed) {
  std::string pattern = (fs::temp_directory_path() / "cellbreak-levelcheck-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  const fs::path content = folder / "content";
  fs::copy(CELLBREAK_CONTENT_DIR, content, fs::copy_options::recursive);
  std::ofstream(content / "levels" / "broken.json") << kLevel;
  std::ofstream(content / "levels" / "vast.json") << kVastLevel;

  const std::string command = std::string(CELLBREAK_EXE) + " check --content " + content.string() + " > " +
                              (folder / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::set<std::string> lines;
  std::ifstream out(folder / "out.txt");
  for (std::string line; std::getline(out, line);) lines.insert(line);
  fs::remove_all(folder);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::set<std::string> expected = {
      "levels/broken.json: object Broken/Trap: a trap needs its collider in _collider",
      "levels/broken.json: object Broken/Door: a door needs _parts, each with its ActivePart and ActivePos",
      "levels/broken.json: object Broken/HalfDoor: a door needs _parts, each with its ActivePart and ActivePos",
      "levels/broken.json: object Broken/Cell: a cell needs the prisoners it frees in _players",
      "levels/broken.json: object Broken/Exit/Finish: an exit needs a vehicle (a truck or a helicopter) beside its "
      "finish",
      "levels/vast.json: navigation: the walkable floors span more than the limit of 1000 m along an axis",
      "6 content error(s)",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
