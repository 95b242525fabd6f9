#pragma once
// Where window and touch positions land on the pointer: pixels from the bottom left, Y up.
#include "engine/core/Math.h"

namespace engine {

// A rectangle of the window in pixels from the bottom left.
struct ScreenRect {
  Vec2 origin{0.f};
  Vec2 size{0.f};
};
// Where the game is drawn in a window of `pixels`: all of a portrait window up to the squat shape of a tablet
// (3:4); a wider window gets that shape at full height, centred, with bars at the sides.
ScreenRect PlayArea(Vec2 pixels);

// A window position in screen points (origin top left, Y down) as a pointer position in pixels from the bottom left
// of the play area (Y up), at the centre of the point; the one place where window Y is flipped.
Vec2 WindowToPointer(Vec2 point, Vec2 windowPoints, Vec2 pixels);
// A touch position as a fraction of the window (origin top left) as a pointer position in the play area's pixels.
Vec2 TouchToPointer(Vec2 fraction, Vec2 pixels);

}  // namespace engine
