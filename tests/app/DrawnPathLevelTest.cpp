// The shipped drawn-path levels played headless: strokes drawn from the lead over the floor walk him through the
// map to its exit, read back from the trace.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/HeadlessFixture.h"

namespace {

using apptest::HeadlessGame;
using apptest::Publication;

using Screen = std::vector<std::pair<float, float>>;  // pixels of the 1080 x 1920 headless screen

struct LevelCase {
  const char* file;             // under content/levels
  std::vector<Screen> strokes;  // each begins at the lead, who stands at the middle of the screen
};

// The number of the level that the shipped start scene lists as `file`, from 1.
int LevelNumber(const std::string& file) {
  const nlohmann::json scene =
      nlohmann::json::parse(std::ifstream(std::string(CELLBREAK_CONTENT_DIR) + "/scenes/start.json"));
  for (const auto& root : scene["children"])
    for (const auto& component : root.value("components", nlohmann::json::array()))
      if (component["type"] == "LevelManager") {
        const auto& list = component["prefabsLevels"];
        const auto at = std::find(list.begin(), list.end(), "levels/" + file);
        return at == list.end() ? 0 : static_cast<int>(at - list.begin()) + 1;
      }
  return 0;
}

// The position written for the object `name` at the top of the level file; null when there is none.
nlohmann::json PositionIn(const std::string& file, const std::string& name) {
  const nlohmann::json level =
      nlohmann::json::parse(std::ifstream(std::string(CELLBREAK_CONTENT_DIR) + "/levels/" + file));
  for (const auto& child : level["children"])
    if (child.value("name", "") == name) return child["position"];
  return nullptr;
}

// A tap on the start screen, then each stroke 300 frames after the last: a press, a move of at most 25 pixels a
// frame through its points, a release.
std::string Script(const std::vector<Screen>& strokes, int& lastFrame) {
  std::string script = "30 press 540 960\n31 release\n";
  int frame = 240;  // the finish intro and the camera's return are over
  for (const Screen& stroke : strokes) {
    script += std::to_string(frame) + " press " + std::to_string(stroke[0].first) + " " +
              std::to_string(stroke[0].second) + "\n";
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      const auto [x0, y0] = stroke[i - 1];
      const auto [x1, y1] = stroke[i];
      const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) / 25.f)));
      for (int s = 1; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        script += std::to_string(++frame) + " move " + std::to_string(x0 + (x1 - x0) * t) + " " +
                  std::to_string(y0 + (y1 - y0) * t) + "\n";
      }
    }
    script += std::to_string(++frame) + " release\n";
    lastFrame = frame;
    frame += 300;
  }
  return script;
}

// The distance across the floor between two points written as [x, y, z].
float Across(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}

class DrawnPathLevel : public HeadlessGame, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DrawnPathLevel, StrokesFromTheLeadWalkHimThroughTheMapToTheExit) {
  const LevelCase& c = GetParam();
  const int number = LevelNumber(c.file);
  ASSERT_GT(number, 0) << c.file << " is not in the level list";
  const nlohmann::json lead = PositionIn(c.file, "Lead");
  const nlohmann::json exit = PositionIn(c.file, "Exit");
  ASSERT_TRUE(lead.is_array() && exit.is_array());
  StoreLevel(number);
  int lastRelease = 0;
  const std::string script = Script(c.strokes, lastRelease);
  const auto trace = Run(lastRelease + 600, script);

  EXPECT_EQ(FramesOf(trace, "LevelManager.LoadLevelRequest", {number}).size(), 1u);
  std::vector<Publication> walks;
  for (const auto& p : trace) {
    EXPECT_NE(p.channel, "GameManager.OnPlayerDead") << "frame " << p.frame;
    if (p.channel == "HandWritePath.OnPathComplete") walks.push_back(p);
  }
  // The last stroke ends inside the exit: the finish cuts its walk short and the group gets away.
  ASSERT_EQ(walks.size(), c.strokes.size() - 1) << "every stroke but the last is walked to its end";
  const nlohmann::json start = walks.empty() ? lead : walks.front().payload[0].front();
  EXPECT_LT(Across(start, lead), 2.f) << "the first stroke begins at the lead";
  for (std::size_t i = 1; i < walks.size(); ++i)
    EXPECT_LT(Across(walks[i].payload[0].front(), walks[i - 1].payload[0].back()), 2.f)
        << "stroke " << i + 1 << " begins where the lead stopped";
  const auto finish = std::find_if(trace.begin(), trace.end(), [](auto& p) { return p.channel == "GameManager.OnFinish"; });
  ASSERT_NE(finish, trace.end()) << "the last stroke takes the lead into the exit";
  EXPECT_EQ(finish->payload[0], "Lead");
  EXPECT_LT(Across(finish->payload[1], exit), 3.f) << "the run-to point lies at the exit";
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](auto& p) { return p.channel == "FinishScene.OnWin"; }), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DrawnPathLevel,
    ::testing::Values(
        LevelCase{"drawn_path.json",
                  {{{540, 1005}, {540, 1328}, {540, 1697}, {609, 1780}},
                   {{567, 998}, {713, 1202}, {758, 1325}, {784, 1385}, {929, 1609}, {887, 1780}},
                   {{534, 1004}, {521, 1094}, {472, 1384}}}},
        LevelCase{"runners_pen.json",
                  {{{540, 1005}, {540, 1556}, {540, 1780}},
                   {{540, 960}, {540, 973}, {1040, 973}},
                   {{591, 960}, {703, 983}, {1040, 983}},
                   {{591, 960}, {677, 960}, {688, 1274}, {448, 1651}, {324, 1780}},
                   {{510, 996}, {381, 1146}, {138, 1293}, {40, 1327}},
                   {{493, 977}, {387, 1014}}}}),
    [](const auto& info) { return std::string(info.param.file).substr(0, 8); });

}  // namespace
