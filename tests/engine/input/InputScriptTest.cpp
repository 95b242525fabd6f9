#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "tests/game/frame/HeapWatch.h"

using namespace engine;

namespace {

struct BadScript {
  const char* text;
  const char* where;
  const char* why;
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
                      BadScript{"# ok\n\n2 jump", "line 3", "unknown event 'jump'"},
                      BadScript{"press 1 2", "line 1", "expected a frame number first"},
                      BadScript{"0 release", "line 1", "frame numbers start at 1"},
                      BadScript{"3 drag 0 0 10 10 0", "line 1", "a drag lasts at least one frame"},
                      BadScript{"3 release now", "line 1", "unexpected 'now' at the end of the line"},
                      BadScript{"4 key left", "line 1", "expected NAME down|up after key"},
                      BadScript{"4 key f13 down", "line 1", "unknown key 'f13'"},
                      BadScript{"4 key LEFT down", "line 1", "unknown key 'LEFT'"},
                      BadScript{"4 key left pressed", "line 1", "expected down or up after the key name"},
                      BadScript{"4 key left up now", "line 1", "unexpected 'now' at the end of the line"}));

TEST(InputScript, DragPressesMovesInAStraightLineAndReleases) {
  InputScript s;
  const Status status = s.Parse("2 drag 0 0 100 50 4  # a short drag\n");
  ASSERT_TRUE(status) << status.ToString();
  World world;
  Pointer& p = world.Get<Pointer>();
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 8; ++frame) {
    s.ApplyBefore(frame, world);
    world.Frame(1.f / 60.f);
    seen.push_back(std::string(p.Pressed() ? "P" : "") + (p.Held() ? "H" : "") + (p.Released() ? "R" : "") + "@" +
                   std::to_string(static_cast<int>(p.Position().x)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"@0", "PH@0", "H@25", "H@50", "H@75", "H@100", "R@100", "@100"}));
}

TEST(InputScript, KeyLinesHoldAndLetGoOfKeys) {
  InputScript s;
  const Status status = s.Parse("3 key escape up\n2 key left down\n4 key left up\n4 key w down\n5 key w up\n");
  ASSERT_TRUE(status) << status.ToString();
  World world;
  Keyboard& k = world.Get<Keyboard>();
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    s.ApplyBefore(frame, world);
    world.Frame(1.f / 60.f);
    seen.push_back(std::string(k.Held(Key::Left) ? "L" : "") + (k.Pressed(Key::Left) ? "l" : "") +
                   (k.Held(Key::W) ? "W" : "") + (k.Pressed(Key::W) ? "w" : "") + (k.Held(Key::Escape) ? "E" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "Ll", "L", "Ww", "", ""}));
}

TEST(InputScript, ALongDragIsOneEventMovedAsTheFramesCome) {
  InputScript s;
  ASSERT_TRUE(s.Parse("1 drag 0 0 100 0 2000000000\n3 move 7 7\n9223372036854775800 drag 0 0 10 10 100", 600));
  EXPECT_EQ(s.Events().size(), 2u);  // the drag and the move; the late drag is beyond the run
  World world;
  Pointer& p = world.Get<Pointer>();
  for (int frame = 1; frame <= 3; ++frame) {
    s.ApplyBefore(frame, world);
    world.Frame(1.f / 60.f);
  }
  // Frame 3 applies the drag's move (line 1) before the script's own (line 2).
  EXPECT_EQ(p.Position(), Vec2(7.f, 7.f));
  s.ApplyBefore(4, world);
  world.Frame(1.f / 60.f);
  EXPECT_TRUE(p.Held());
  EXPECT_FLOAT_EQ(p.Position().x, 100.f * 3.f / 2e9f);
}

TEST(InputScript, LinesBeyondTheLimitAreRefused) {
  std::string text;
  for (std::size_t i = 0; i <= InputScript::kMaxLines; ++i) text += "\n";
  InputScript s;
  const Status status = s.Parse(text);
  EXPECT_EQ(status.Where(), "line " + std::to_string(InputScript::kMaxLines + 1));
  EXPECT_EQ(status.Why(), "more lines than the limit of 100000");
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: opening it would wait for ever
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
                        Case{dir / "ok.txt", (dir / "ok.txt").string() + " line 2", "unknown event 'jump'"}}) {
    InputScript s;
    const Status status = s.Load(c.file);
    EXPECT_FALSE(status) << c.file;
    EXPECT_EQ(status.Where(), c.where);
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
  const std::size_t largest = frametest::LargestAllocationDuring([&] { status = s.Load(file); });
  std::filesystem::remove(file);
  EXPECT_TRUE(status);
  EXPECT_LE(largest, std::size_t{64} << 10);
}

TEST(InputScript, QuitStopsTheRun) {
  InputScript s;
  ASSERT_TRUE(s.Parse("5 quit\n"));
  World world;
  EXPECT_TRUE(s.ApplyBefore(4, world));
  EXPECT_FALSE(s.ApplyBefore(5, world));
}

}  // namespace
