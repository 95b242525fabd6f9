// The keys drive the shipped game as touches do: the steering keys step the lead as a drag in their direction,
// Space and Enter press the button on screen, P and Escape the pause button. Read back from the traces of headless
// runs.
#include <fstream>
#include <sstream>

#include "tests/app/HeadlessFixture.h"

namespace {

using apptest::HeadlessGame;
using apptest::Publication;

std::string Level1ByDrags() {
  std::ifstream in(std::filesystem::path(CELLBREAK_CONTENT_DIR) / "levels" / "first_steps.win.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Keys {
  const char *right, *left, *up, *down, *confirm;
};

// The drag script with its keys instead: a tap (a press released where it was) becomes the confirm key, a drag
// along an axis the steering key of its direction, held from the frame the finger moves to the release.
std::string ByKeys(const std::string& drags, const Keys& k) {
  std::istringstream in(drags);
  std::ostringstream out;
  std::string line, held;
  for (std::int64_t pressed = -1; std::getline(in, line);) {
    std::istringstream words(line);
    std::int64_t frame = 0;
    std::string verb;
    float x = 0.f, y = 0.f;
    if (!(words >> frame >> verb)) continue;
    if (verb == "press") {
      pressed = frame;
      held.clear();
    } else if (verb == "move" && words >> x >> y) {
      held = x > 540.f ? k.right : x < 540.f ? k.left : y > 800.f ? k.up : k.down;
      out << frame << " key " << held << " down\n";
    } else if (verb == "release") {
      if (held.empty()) out << pressed + 1 << " key " << k.confirm << " down\n";
      out << frame + (held.empty() ? 1 : 0) << " key " << (held.empty() ? k.confirm : held.c_str()) << " up\n";
    } else if (verb == "quit") {
      out << line << "\n";
    }
  }
  return out.str();
}

bool SamePublications(const std::vector<Publication>& a, const std::vector<Publication>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].frame != b[i].frame || a[i].channel != b[i].channel || a[i].payload != b[i].payload) return false;
  return true;
}

TEST_F(HeadlessGame, KeysWinLevel1StepForStepAsTheDragsDo) {
  const std::string drags = Level1ByDrags();
  const auto byDrags = Run(2000, drags);
  ASSERT_FALSE(FramesOf(byDrags, "LevelManager.LoadLevelRequest", {2}).empty()) << "the drag script wins level 1";
  for (const Keys& k : {Keys{"right", "left", "up", "down", "space"}, Keys{"d", "a", "w", "s", "enter"}}) {
    std::filesystem::remove_all(folder / "data");
    const auto byKeys = Run(2000, ByKeys(drags, k));
    EXPECT_TRUE(SamePublications(byKeys, byDrags)) << k.right << " " << k.up << " " << k.confirm << ": "
                                                   << byKeys.size() << " publications, " << byDrags.size()
                                                   << " by drags";
  }
}

TEST_F(HeadlessGame, SteeringKeysWaitForTheIntroAndGiveWayToADrag) {
  // Started at frame 31, movement opens at 181; left is held from frame 40, a drag up runs over 250..299.
  const std::string start = "31 key space down\n32 key space up\n40 key left down\n";
  const std::string drag = "250 press 540 800\n251 move 540 1200\n300 release\n";
  const auto held = Run(320, start + drag);
  std::vector<std::int64_t> frames;
  for (const Publication& p : held)
    if (p.channel == "BaseFollower.OnLeadMoved") frames.push_back(p.frame);
  ASSERT_FALSE(frames.empty());
  // Movement opens during frame 181; a step shows in the trace a frame or two later, as a drag's does.
  EXPECT_GE(frames.front(), 181);
  EXPECT_LE(frames.front(), 184);
  // Letting go of the key for the drag's frames changes nothing.
  std::filesystem::remove_all(folder / "data");
  const auto released = Run(320, start + "250 key left up\n" + drag + "300 key left down\n");
  EXPECT_TRUE(SamePublications(held, released));
}

TEST_F(HeadlessGame, PAndEscapePauseOncePlayHasStartedAndEscapeOnThePauseScreenQuitsWithProgressSaved) {
  const std::string script =
      "10 key p down\n11 key p up\n15 key escape down\n16 key escape up\n"  // the start screen has no pause
      "30 press 540 960\n31 release\n"                                       // movement opens at 181
      "220 key p down\n221 key p up\n"                                       // pause
      "250 key p down\n251 key p up\n"                                       // resume
      "280 key escape down\n281 key escape up\n"                             // pause
      "310 key escape down\n311 key escape up\n"                             // quit
      "400 key p down\n401 key p up\n";                                      // would resume a run still going
  const auto trace = Run(600, script, "--level 3");
  using Frames = std::vector<std::int64_t>;
  EXPECT_EQ(FramesOf(trace, "GameManager.CanMovePlayer", {false}), (Frames{31, 220, 280}));
  EXPECT_EQ(FramesOf(trace, "GameManager.CanMovePlayer", {true}), (Frames{2, 181, 250}));
  EXPECT_EQ(FramesOf(trace, "PauseOverlay.IsQuitRequested", {true}), Frames{310});
  std::ifstream save(folder / "data" / "Saves" / "PlayerData.json");
  ASSERT_TRUE(save) << "the quit saves the progress";
  EXPECT_EQ(nlohmann::json::parse(save)["level"], 3);
}

}  // namespace
