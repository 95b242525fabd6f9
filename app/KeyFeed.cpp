/*
 * Translates SDL key events into the engine's keys and passes them to the keyboard, and to the
 * recorder when there is one. The down_ bits remember what the events last said, which tells a
 * real change from a repeat and lists what must be let go when the window pauses.
 */
#include "app/KeyFeed.h"

#include <optional>

namespace cellbreak {

namespace {

std::optional<engine::Key> KeyOf(SDL_Keycode code) {
  using engine::Key;
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_p: return Key::P;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_m: return Key::M;
    default: return std::nullopt;
  }
}

}  // namespace

void KeyFeed::Handle(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
  // The keycode follows the keyboard layout: W is the key that types w, wherever it sits.
  const std::optional<engine::Key> key = KeyOf(e.key.keysym.sym);
  if (!key) return;
  const bool down = e.type == SDL_KEYDOWN;
  const std::size_t index = static_cast<std::size_t>(*key);
  // SDL repeats SDL_KEYDOWN while a key is held; the comparison keeps those repeats out of the
  // script.
  if (recorder_ && down_[index] != down) recorder_->Key(*key, down);
  down_[index] = down;
  if (down)
    keyboard_.Press(*key);
  else
    keyboard_.Release(*key);
}

void KeyFeed::ReleaseAll() {
  // The releases are written while down_ still holds the pressed keys; the script needs a line for
  // each.
  if (recorder_)
    for (std::size_t i = 0; i < down_.size(); ++i)
      if (down_[i]) recorder_->Key(static_cast<engine::Key>(i), false);
  down_.reset();
  keyboard_.ReleaseAll();
}

}  // namespace cellbreak
