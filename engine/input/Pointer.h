#pragma once
// The primary pointer (a finger, or mouse button 0): pressed, held and released this frame, and its
// screen position in pixels (origin bottom-left, Y up). Fed by the window or by a headless input script.
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Pointer : public Service {
 public:
  explicit Pointer(World&) {}

  // Raw events, applied at the start of the next frame.
  void Press(Vec2 position);
  void MoveTo(Vec2 position);
  void Release();

  bool Pressed() const { return pressed_; }    // went down this frame
  bool Held() const { return held_; }          // down this frame
  bool Released() const { return released_; }  // went up this frame
  Vec2 Position() const { return position_; }

  // Screen size in pixels, set by the window or the headless run.
  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 size) { screen_ = size; }

  void RunStage(Stage s) override;

 private:
  bool pressed_ = false, held_ = false, released_ = false;
  Vec2 position_{0.f};
  // Presses and releases not shown yet. A frame shows one of them, so a tap within one frame is a press, then
  // a release on the next frame; beyond three, press-release pairs are dropped.
  int pendingChanges_ = 0;
  bool down_ = false;
  Vec2 pendingPosition_{0.f};
  Vec2 screen_{1080.f, 1920.f};
};

}  // namespace engine
