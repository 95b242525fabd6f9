/*
 * Checks the text scripts that feed pointer, key and quit events into a world at given frame
 * numbers. Parse and Load turn lines into events, or return a Status that says where and why they
 * failed. ApplyBefore then hands one frame's events to the world, and has to come before the
 * World::Frame call it is meant for. The tests read the Pointer and Keyboard services after each
 * frame to see what arrived, and try the limits on lines, file size and frame numbers at their
 * edges.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "tests/support/HeapWatch.h"

using namespace engine;

namespace {

// Place and reason are compared whole, so a change to the wording of an error has to be made here
// as well.
struct BadScript {
  std::string text;
  const char* where;
  std::string why;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameTheLineAndWhatWasExpected) {
  InputScript s;
  const Status status = s.Parse(GetParam().text);
  EXPECT_FALSE(status);
  EXPECT_EQ(status.Where(), GetParam().where);
  EXPECT_EQ(status.Why(), GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptErrors,
    ::testing::Values(BadScript{"1 press 10", "line 1", "expected X Y after press"},
                      BadScript{"# ok\n\n2 jump", "line 3", "unknown event \"jump\""},
                      BadScript{"press 1 2", "line 1", "expected a frame number first"},
                      BadScript{"0 release", "line 1", "frame numbers start at 1"},
                      BadScript{"3 drag 0 0 10 10 0", "line 1", "a drag lasts at least one frame"},
                      BadScript{"3 release now", "line 1", "unexpected \"now\" at the end of the line"},
                      BadScript{"5 " + std::string(100000, 'x'), "line 1",
                                "unknown event \"" + std::string(64, 'x') + "...\" (100000 bytes)"},
                      BadScript{"4 key left", "line 1", "expected NAME down|up after key"},
                      BadScript{"4 key f13 down", "line 1", "unknown key \"f13\""},
                      BadScript{"4 key LEFT down", "line 1", "unknown key \"LEFT\""},
                      BadScript{"4 key left pressed", "line 1", "expected down or up after the key name"},
                      BadScript{"4 key left up now", "line 1", "unexpected \"now\" at the end of the line"},
                      BadScript{"1 press 1 2\n9223372036854775807 quit", "line 2",
                                "frame numbers end at 1000000000000000 (no run lasts longer)"},
                      BadScript{"99999999999999999999 quit", "line 1",
                                "frame numbers end at 1000000000000000 (no run lasts longer)"},
                      BadScript{"1000000000000001 release", "line 1",
                                "frame numbers end at 1000000000000000 (no run lasts longer)"},
                      BadScript{"-99999999999999999999 quit", "line 1", "frame numbers start at 1"},
                      BadScript{"999999999999999 drag 0 0 1 1 1", "line 1",
                                "a drag must release by frame 1000000000000000"},
                      BadScript{"1 drag 0 0 1 1 99999999999", "line 1", "expected X1 Y1 X2 Y2 FRAMES after drag"}));

// Text editors add a byte-order mark or end lines with a carriage return; the script means the same.
TEST(InputScript, AByteOrderMarkAndCarriageReturnsAreSkipped) {
  const std::string plain = "# expect-escaped: 1\n2 press 10 20\n3 key left down\n4 drag 1 2 3 4 5\n9 quit\n";
  std::string crlf;
  for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string bom = "\xEF\xBB\xBF";
  InputScript expected;
  ASSERT_TRUE(expected.Parse(plain));
  // The last line ends with neither a carriage return nor a newline, and quit must still be read.
  // The comment line is left out, which changes nothing as it adds no event.
  const std::string unended = "2 press 10 20\r\n3 key left down\r\n4 drag 1 2 3 4 5\r\n9 quit";
  for (const std::string& text : {bom + plain, crlf, bom + crlf, bom + unended}) {
    InputScript s;
    const Status status = s.Parse(text);
    ASSERT_TRUE(status) << status.ToString();
    // Stops the test on a mismatch, because the loop below indexes both lists by this size.
    ASSERT_EQ(s.Events().size(), expected.Events().size());
    for (std::size_t i = 0; i < s.Events().size(); ++i) {
      const InputEvent &a = s.Events()[i], &b = expected.Events()[i];
      EXPECT_EQ(a.frame, b.frame);
      EXPECT_EQ(a.kind, b.kind);
      EXPECT_EQ(a.position, b.position);
      EXPECT_EQ(a.key, b.key);
      EXPECT_EQ(a.to, b.to);
      EXPECT_EQ(a.frames, b.frames);
    }
  }
  InputScript marked;
  // The literal is split before the 2 because a hex escape takes in all hex digits that follow:
  // \xBF2 would be read as one number.
  EXPECT_EQ(marked.Parse("1 press 1 1\n\xEF\xBB\xBF" "2 release").Why(), "expected a frame number first")
      << "only the start of the script may carry the mark";
}

// The farthest drag a script may hold ends on the last frame: its frames are worked out without overflowing.
TEST(InputScript, TheFarthestDragReleasesOnTheLastFrame) {
  InputScript s;
  // The press falls on the first frame, the moves on the ten after it and the release on the next:
  // 999999999999989 + 10 + 1 = 1000000000000000.
  ASSERT_TRUE(s.Parse("999999999999989 drag 0 0 100 0 10\n"));
  EXPECT_EQ(s.LastFrame(), InputScript::kMaxFrame);
  World world;
  Pointer& p = world.Get<Pointer>();
  // Press, last move and release; the frames between are skipped, so a drag's position must follow
  // from the frame number and not from the number of calls.
  for (std::int64_t frame : {std::int64_t{999999999999989}, InputScript::kMaxFrame - 1, InputScript::kMaxFrame}) {
    ASSERT_TRUE(s.ApplyBefore(frame, world));
    world.Frame(1.f / 60.f);
  }
  EXPECT_TRUE(p.Released());
  EXPECT_EQ(p.Position(), Vec2(100.f, 0.f));
}

TEST(InputScript, DragPressesMovesInAStraightLineAndReleases) {
  InputScript s;
  // The press on frame 2 puts the pointer at the start. Move i of 4 then sets x to 100 * i / 4,
  // giving 25, 50, 75 and 100 on frames 3 to 6, and the release comes on frame 7 without moving.
  const Status status = s.Parse("2 drag 0 0 100 50 4  # a short drag\n");
  ASSERT_TRUE(status) << status.ToString();
  World world;
  Pointer& p = world.Get<Pointer>();
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 8; ++frame) {
    s.ApplyBefore(frame, world);
    world.Frame(1.f / 60.f);
    // One string a frame: P pressed, H held, R released, then x. The press frame also counts as
    // held; the release frame does not.
    seen.push_back(std::string(p.Pressed() ? "P" : "") + (p.Held() ? "H" : "") + (p.Released() ? "R" : "") + "@" +
                   std::to_string(static_cast<int>(p.Position().x)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"@0", "PH@0", "H@25", "H@50", "H@75", "H@100", "R@100", "@100"}));
}

TEST(InputScript, KeyLinesHoldAndLetGoOfKeys) {
  InputScript s;
  // The first line belongs to a later frame than the second, so events must be applied by frame
  // and not by place in the text. Escape goes up without having been down, which has to do
  // nothing.
  const Status status = s.Parse("3 key escape up\n2 key left down\n4 key left up\n4 key w down\n5 key w up\n");
  ASSERT_TRUE(status) << status.ToString();
  World world;
  Keyboard& k = world.Get<Keyboard>();
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    s.ApplyBefore(frame, world);
    world.Frame(1.f / 60.f);
    // Capital letters stand for a held key, small ones for a key that went down in this very
    // frame.
    seen.push_back(std::string(k.Held(Key::Left) ? "L" : "") + (k.Pressed(Key::Left) ? "l" : "") +
                   (k.Held(Key::W) ? "W" : "") + (k.Pressed(Key::W) ? "w" : "") + (k.Held(Key::Escape) ? "E" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "Ll", "L", "Ww", "", ""}));
}

TEST(InputScript, ALongDragIsOneEventMovedAsTheFramesCome) {
  InputScript s;
  // The second argument limits the run to 600 frames. The first drag starts inside it and is kept,
  // although its two billion moves reach far past the end.
  ASSERT_TRUE(s.Parse("1 drag 0 0 100 0 2000000000\n3 move 7 7\n999999999999000 drag 0 0 10 10 100", 600));
  EXPECT_EQ(s.Events().size(), 2u);  // the drag and the move; the late drag is beyond the run
  World world;
  Pointer& p = world.Get<Pointer>();
  for (int frame = 1; frame <= 3; ++frame) {
    s.ApplyBefore(frame, world);
    world.Frame(1.f / 60.f);
  }
  // Frame 3 applies the drag's move (line 1) before the script's own (line 2).
  EXPECT_EQ(p.Position(), Vec2(7.f, 7.f));
  // The script's own move does not end the drag. Frame 4 is the third frame after the press, so x
  // is 100 * 3 / 2000000000.
  s.ApplyBefore(4, world);
  world.Frame(1.f / 60.f);
  EXPECT_TRUE(p.Held());
  EXPECT_FLOAT_EQ(p.Position().x, 100.f * 3.f / 2e9f);
}

TEST(InputScript, LinesBeyondTheLimitAreRefused) {
  std::string text;
  // The <= makes one line more than the limit. All are blank, so blank lines count too.
  for (std::size_t i = 0; i <= InputScript::kMaxLines; ++i) text += "\n";
  InputScript s;
  const Status status = s.Parse(text);
  EXPECT_EQ(status.Where(), "line " + std::to_string(InputScript::kMaxLines + 1));
  EXPECT_EQ(status.Why(), "more lines than the limit of 100000");
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsRead) {
  // The process id in the name keeps test runs at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: opening it would wait for ever
  // One byte too many, and all newlines: the text breaks the line limit as well, so the expected
  // reason shows that the size is checked first.
  std::ofstream(dir / "huge.txt") << std::string(InputScript::kMaxBytes + 1, '\n');
  std::ofstream(dir / "ok.txt") << "1 press 1 2\n2 jump\n";
  struct Case {
    std::filesystem::path file;
    std::string where;
    std::string why;
  };
  for (const Case& c : {Case{dir / "pipe", (dir / "pipe").string(), "not a regular file (a folder, a pipe or a device)"},
                        Case{"/dev/zero", "/dev/zero", "not a regular file (a folder, a pipe or a device)"},
                        Case{dir, dir.string(), "not a regular file (a folder, a pipe or a device)"},
                        Case{dir / "none.txt", (dir / "none.txt").string(), ""},
                        Case{dir / "huge.txt", (dir / "huge.txt").string(), "larger than the limit of 4 MB"},
                        Case{dir / "ok.txt", (dir / "ok.txt").string() + " line 2", "unknown event \"jump\""}}) {
    InputScript s;
    const Status status = s.Load(c.file);
    EXPECT_FALSE(status) << c.file;
    EXPECT_EQ(status.Where(), c.where);
    // A case without an expected reason, here the file that does not exist, checks only the place.
    if (!c.why.empty()) {
      EXPECT_EQ(status.Why(), c.why);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(InputScript, AFileIsReadIntoMemoryOfItsSize) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << "# tap to start\n30 press 540 960\n31 release\n";
  InputScript s;
  Status status;
  // Measures the largest single allocation, not the sum. The bound of 64 << 10 is 65536 bytes:
  // ample for this short file, but far below the 4 MB limit, so a buffer sized for the limit would
  // fail.
  const std::size_t largest = testsupport::LargestAllocationDuring([&] { status = s.Load(file); });
  std::filesystem::remove(file);
  EXPECT_TRUE(status);
  EXPECT_LE(largest, std::size_t{64} << 10);
}

TEST(InputScript, QuitStopsTheRun) {
  InputScript s;
  ASSERT_TRUE(s.Parse("5 quit\n"));
  World world;
  // The return value tells the caller whether to go on, so no frame has to run: 4 still passes,
  // and the frame named by quit is the first to be refused.
  EXPECT_TRUE(s.ApplyBefore(4, world));
  EXPECT_FALSE(s.ApplyBefore(5, world));
}

}  // namespace
