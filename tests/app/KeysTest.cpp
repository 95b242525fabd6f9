// The keys drive the shipped game as touches do: the steering keys step the lead as a drag in their direction,
// Space and Enter press the button on screen. Read back from the traces of headless runs.
#include <fstream>
#include <sstream>

#include "tests/app/HeadlessFixture.h"

namespace {

using apptest::HeadlessGame;
using apptest::Publication;

std::string Level1ByDrags() {
  std::ifstream in(std::filesystem::path(CELLBREAK_CONTENT_DIR) / "levels" / "level_01.win.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Level 1 won by keys on the frames the drag script uses: the start tap, a drag right, a drag up, the next tap.
std::string Level1ByKeys(const char* right, const char* up, const char* confirm) {
  std::ostringstream s;
  s << "31 key " << confirm << " down\n32 key " << confirm << " up\n"
    << "191 key " << right << " down\n224 key " << right << " up\n"
    << "231 key " << up << " down\n500 key " << up << " up\n"
    << "851 key " << confirm << " down\n852 key " << confirm << " up\n";
  return s.str();
}

bool SamePublications(const std::vector<Publication>& a, const std::vector<Publication>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].frame != b[i].frame || a[i].channel != b[i].channel || a[i].payload != b[i].payload) return false;
  return true;
}

TEST_F(HeadlessGame, KeysWinLevel1StepForStepAsTheDragsDo) {
  const auto byDrags = Run(900, Level1ByDrags());
  ASSERT_FALSE(FramesOf(byDrags, "LevelManager.LoadLevelRequest", {2}).empty()) << "the drag script wins level 1";
  struct Case {
    const char *right, *up, *confirm;
  };
  for (const Case& c : {Case{"right", "up", "space"}, Case{"d", "w", "enter"}}) {
    std::filesystem::remove_all(folder / "data");
    const auto byKeys = Run(900, Level1ByKeys(c.right, c.up, c.confirm));
    EXPECT_TRUE(SamePublications(byKeys, byDrags)) << c.right << " " << c.up << " " << c.confirm << ": "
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

}  // namespace
