#include <gtest/gtest.h>

#include "engine/input/Pointer.h"

using namespace engine;

namespace {

struct Expect {
  bool pressed, held, released;
};

TEST(Pointer, StatesFrameByFrame) {
  World world;
  Pointer& p = world.Get<Pointer>();
  auto frame = [&](Expect e) {
    world.Frame(1.f / 60.f);
    EXPECT_EQ(p.Pressed(), e.pressed) << "frame " << world.GetTime().frameCount;
    EXPECT_EQ(p.Held(), e.held) << "frame " << world.GetTime().frameCount;
    EXPECT_EQ(p.Released(), e.released) << "frame " << world.GetTime().frameCount;
  };
  frame({false, false, false});
  p.Press({10, 20});
  frame({true, true, false});
  EXPECT_EQ(p.Position(), Vec2(10, 20));
  p.MoveTo({30, 40});
  frame({false, true, false});
  EXPECT_EQ(p.Position(), Vec2(30, 40));
  p.Release();
  frame({false, false, true});
  frame({false, false, false});
  p.Press({1, 1});  // a tap within one frame: pressed now, released on the next frame
  p.Release();
  frame({true, true, false});
  frame({false, false, true});
  frame({false, false, false});
  p.Press({1, 1});
  frame({true, true, false});
  p.Release();  // lifted and put down again within one frame: the release shows first, then the new press
  p.Press({5, 5});
  frame({false, false, true});
  frame({true, true, false});
  frame({false, true, false});
  p.Release();  // up, down and up again: a release, then a tap
  p.Press({6, 6});
  p.Release();
  frame({false, false, true});
  frame({true, true, false});
  frame({false, false, true});
  frame({false, false, false});
}

}  // namespace
