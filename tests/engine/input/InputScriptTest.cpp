#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"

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

TEST(InputScript, ADragBeyondTheRunCostsOnlyTheFramesWithinIt) {
  struct Case {
    const char* text;
    std::size_t events;  // within a run of 600 frames
  };
  for (const Case& c : {Case{"1 drag 0 0 10 10 2000000000", 600},  // the press and 599 moves
                        Case{"596 drag 0 0 10 10 3", 5},           // all of it, the release on frame 600
                        Case{"9223372036854775800 drag 0 0 10 10 100", 0}}) {
    InputScript s;
    const Status status = s.Parse(c.text, 600);
    ASSERT_TRUE(status) << status.ToString();
    EXPECT_EQ(s.Events().size(), c.events) << c.text;
  }
}

TEST(InputScript, QuitStopsTheRun) {
  InputScript s;
  ASSERT_TRUE(s.Parse("5 quit\n"));
  World world;
  EXPECT_TRUE(s.ApplyBefore(4, world));
  EXPECT_FALSE(s.ApplyBefore(5, world));
}

}  // namespace
