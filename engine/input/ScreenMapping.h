#pragma once
// Where window and touch positions land on the pointer: pixels from the bottom left, Y up.
#include "engine/core/Math.h"

namespace engine {

// A rectangle of the window in pixels from the bottom left.
struct ScreenRect {
  Vec2 origin{0.f};
  Vec2 size{0.f};
};
// How far in from each edge of the window the game keeps clear (a notch, rounded corners).
struct Insets {
  float top = 0.f, right = 0.f, bottom = 0.f, left = 0.f;
};
// Where the game is drawn in a window of `pixels` whose edges `safe` (in pixels) are kept clear: all of the rest
// where it is portrait, up to the squat shape of a tablet (3:4); a wider rest gets that shape at full height,
// centred, with bars at the sides.
ScreenRect PlayArea(Vec2 pixels, const Insets& safe = {});

// A window position in screen points (origin top left, Y down) as a pointer position in pixels from the bottom left
// of the play area (Y up), at the centre of the point; the one place where window Y is flipped.
Vec2 WindowToPointer(Vec2 point, Vec2 windowPoints, Vec2 pixels, const Insets& safe = {});
// A touch position as a fraction of the window (origin top left) as a pointer position in the play area's pixels.
Vec2 TouchToPointer(Vec2 fraction, Vec2 pixels, const Insets& safe = {});

}  // namespace engine
