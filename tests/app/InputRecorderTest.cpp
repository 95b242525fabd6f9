// The recorder writes what a window fed the pointer as an input script: replayed headless, the script gives the
// pointer the same state on every frame.
#include "app/InputRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/input/InputScript.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/Services.h"

namespace {

using cellbreak::InputRecorder;
using engine::Vec2;

// What the window does on one frame, before it plays it: recorder calls, with the pointer they feed.
struct Frame {
  std::int64_t frame;
  std::function<void(InputRecorder&, engine::Pointer&)> events;
};

void Press(InputRecorder& r, engine::Pointer& p, Vec2 at) { p.Press(r.Press(at)); }
void Move(InputRecorder& r, engine::Pointer& p, Vec2 at) { p.MoveTo(r.Move(at)); }
void Release(InputRecorder& r, engine::Pointer& p) {
  r.Release();
  p.Release();
}

const std::vector<Frame> kSession = {
    {1, [](auto& r, auto& p) { Move(r, p, {10.3f, 20.7f}); }},  // hovering; a finger's position has fractions
    {2, [](auto& r, auto& p) { Press(r, p, {100.2f, 200.6f}), Move(r, p, {110, 210}), Move(r, p, {120, 220}); }},
    {3, [](auto& r, auto& p) { Move(r, p, {120, 220}); }},  // no change: nothing to write
    {4, [](auto& r, auto& p) { Release(r, p), Press(r, p, {300, 400}); }},
    {5, [](auto& r, auto& p) { Move(r, p, {301, 401}), r.Pause(true); }},
    {6, [](auto& r, auto&) { r.Key(engine::Key::W, true); }},
    {7, [](auto& r, auto& p) { r.Pause(false), Release(r, p), r.Key(engine::Key::W, false); }},
};

// Plays kSession through `recorder` into `pointer`, then quits before frame 9; `played(frame)` runs after the
// events of each frame.
void Play(InputRecorder& recorder, engine::Pointer& pointer,
          const std::function<void(std::int64_t)>& played = [](std::int64_t) {}) {
  auto next = kSession.begin();
  for (std::int64_t frame = 1; frame <= 8; ++frame) {
    recorder.BeginFrame(frame);
    if (next != kSession.end() && next->frame == frame) (next++)->events(recorder, pointer);
    played(frame);
  }
  recorder.BeginFrame(9);
  const engine::Status quit = recorder.Quit();
  EXPECT_TRUE(quit) << quit.ToString();
}

std::string Recording() {
  std::ostringstream out;
  InputRecorder recorder(out);
  engine::World world;
  engine::CreateServices(world);
  Play(recorder, world.Get<engine::Pointer>());
  return out.str();
}

TEST(InputRecorder, WritesEachFramesEventsWithTheLastMoveOfTheFrame) {
  EXPECT_EQ(Recording(),
            "1 move 10 21\n"
            "2 press 100 201\n"
            "2 move 120 220\n"
            "4 release\n"
            "4 press 300 400\n"
            "5 move 301 401\n"
            "5 pause\n"
            "6 key w down\n"
            "7 resume\n"
            "7 release\n"
            "7 key w up\n"
            "9 quit\n");
}

TEST(InputRecorder, AReplayGivesThePointerTheSameStateEveryFrame) {
  engine::InputScript script;
  const std::string recording = Recording();
  ASSERT_TRUE(script.Parse(recording)) << recording;

  engine::World window, replay;
  engine::CreateServices(window);
  engine::CreateServices(replay);
  auto& fed = window.Get<engine::Pointer>();
  auto& replayed = replay.Get<engine::Pointer>();
  std::ostringstream again;
  InputRecorder recorder(again);
  Play(recorder, fed, [&](std::int64_t frame) {
    ASSERT_TRUE(script.ApplyBefore(frame, replay));
    fed.RunStage(engine::Stage::Input);
    replayed.RunStage(engine::Stage::Input);
    EXPECT_EQ(replayed.Pressed(), fed.Pressed()) << "frame " << frame;
    EXPECT_EQ(replayed.Held(), fed.Held()) << "frame " << frame;
    EXPECT_EQ(replayed.Released(), fed.Released()) << "frame " << frame;
    EXPECT_EQ(replayed.Position(), fed.Position()) << "frame " << frame;
  });
  EXPECT_FALSE(script.ApplyBefore(9, replay)) << "the replay ends where the window quit";
}

// A recording whose writes fail (a full disk) says so when it ends, with the system's reason.
TEST(InputRecorder, AWriteThatFailsIsReportedWhenItEnds) {
  std::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  InputRecorder recorder(full);
  recorder.Comment("recorded on a full disk");
  recorder.BeginFrame(1);
  recorder.Press({1.f, 2.f});
  const engine::Status quit = recorder.Quit();
  EXPECT_FALSE(quit);
  EXPECT_EQ(quit.Why(), std::strerror(ENOSPC));
}

}  // namespace
