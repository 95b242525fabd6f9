/*
 * Checks how key events that arrive between frames become per-frame pressed and held states, and
 * how held keys combine into a steering direction. The fixture sends events to the world's
 * Keyboard, runs one frame and reads the state back. Events take effect with the next frame, so
 * each expectation follows a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Keyboard.h"

using namespace engine;

namespace {

class KeyboardFrames : public ::testing::Test {
 protected:
  // Runs one frame and tells what it saw of `key`: "P" pressed, "H" held.
  std::string Frame(Key key) {
    world.Frame(1.f / 60.f);
    return std::string(keys.Pressed(key) ? "P" : "") + (keys.Held(key) ? "H" : "");
  }

  World world;
  // Initialised from world, so it must stay declared after it.
  Keyboard& keys = world.Get<Keyboard>();
};

TEST_F(KeyboardFrames, APressShowsOnTheNextFrameAndRepeatsAreNoNewPress) {
  EXPECT_EQ(Frame(Key::Space), "");
  keys.Press(Key::Space);
  EXPECT_EQ(Frame(Key::Space), "PH");
  // The key is still down, so the frame after it reports held without a new press.
  keys.Press(Key::Space);  // the system's key repeat
  EXPECT_EQ(Frame(Key::Space), "H");
  keys.Release(Key::Space);
  EXPECT_EQ(Frame(Key::Space), "");
}

// Both events arrive before any frame. The press must not be lost, so the key counts as held for
// one frame and is up in the next.
TEST_F(KeyboardFrames, ATapBetweenTwoFramesIsHeldForOne) {
  keys.Press(Key::Enter);
  keys.Release(Key::Enter);
  EXPECT_EQ(Frame(Key::Enter), "PH");
  EXPECT_EQ(Frame(Key::Enter), "");
}

TEST_F(KeyboardFrames, ReleaseAllLetsGoOfHeldKeys) {
  keys.Press(Key::Left);
  keys.Press(Key::W);
  EXPECT_EQ(Frame(Key::Left), "PH");
  keys.ReleaseAll();
  EXPECT_EQ(Frame(Key::Left), "");
  // W was held too, so a zero vector shows that more than the queried key was let go.
  EXPECT_EQ(keys.Steering(), Vec2(0.f));
}

struct SteeringCase {
  const char* name;
  std::vector<Key> held;
  Vec2 expected;
};

// Opposite keys cancel and two axes together are scaled to length 1, so a diagonal gives
// sqrt(0.5), about 0.707, on each. Up and W count once: with D they give (1, 1) before scaling,
// not (1, 2).
TEST_F(KeyboardFrames, SteeringIsAUnitDirectionOnScreen) {
  const float diagonal = std::sqrt(0.5f);
  const SteeringCase cases[] = {
      {"nothing held", {}, {0, 0}},
      {"right", {Key::Right}, {1, 0}},
      {"W is up", {Key::W}, {0, 1}},
      {"down and left", {Key::Down, Key::A}, {-diagonal, -diagonal}},
      {"an arrow and its letter count once", {Key::Up, Key::W, Key::D}, {diagonal, diagonal}},
      {"opposites cancel", {Key::Left, Key::D}, {0, 0}},
      {"other keys do not steer", {Key::Space, Key::P}, {0, 0}},
  };
  for (const SteeringCase& c : cases) {
    for (Key k : c.held) keys.Press(k);
    world.Frame(1.f / 60.f);
    EXPECT_NEAR(keys.Steering().x, c.expected.x, 1e-6f) << c.name;
    EXPECT_NEAR(keys.Steering().y, c.expected.y, 1e-6f) << c.name;
    // Releases the keys and runs a frame, so that the next case starts with nothing held.
    for (Key k : c.held) keys.Release(k);
    world.Frame(1.f / 60.f);
  }
}

TEST(KeyNames, EveryKeyIsFoundByItsName) {
  // Count is the number of keys, not a key itself, so the loop stops before it. A key added before
  // it is checked here too.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(KeyNamed(NameOf(key)), key) << NameOf(key);
  }
  // Lookup gives no value for a word that is not a key name.
  EXPECT_EQ(KeyNamed("return"), std::nullopt);
}

}  // namespace
