/*
 * Turns SDL mouse and touch events into presses, moves and releases of one pointer. Positions are
 * converted to play-area pixels first, and with a recorder the pointer takes the snapped position
 * it returns. The first finger down owns the pointer until it lifts or Cancel is called; other
 * fingers are ignored meanwhile.
 */
#include "app/PointerFeed.h"

#include "engine/input/ScreenMapping.h"

namespace cellbreak {

void PointerFeed::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also send a touch as mouse events under this id; without the test one tap would
      // press twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Press(FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) MoveTo(FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) Release();
      break;
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        Press(FromTouch(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && finger_ == e.tfinger.fingerId) MoveTo(FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && finger_ == e.tfinger.fingerId) {
        fingerDown_ = false;
        Release();
      }
      break;
  }
}

void PointerFeed::Cancel() {
  // Cleared so that a late lift of the same finger does not release again.
  fingerDown_ = false;
  Release();
}

void PointerFeed::Release() {
  if (recorder_) recorder_->Release();
  pointer_.Release();
}

engine::Vec2 PointerFeed::FromWindow(int x, int y) const {
  return engine::WindowToPointer({static_cast<float>(x), static_cast<float>(y)}, display_.WindowSize(),
                                 display_.PixelSize(), display_.SafeArea());
}

engine::Vec2 PointerFeed::FromTouch(float x, float y) const {
  // SDL gives touches as fractions of the window, so no window size is needed here.
  return engine::TouchToPointer({x, y}, display_.PixelSize(), display_.SafeArea());
}

}  // namespace cellbreak
