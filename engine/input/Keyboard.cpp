/*
 * Turns raw key events into a steady view for each frame. Press and Release edit the live key set,
 * and Press also records fresh presses. The input stage copies both into the sets that Held,
 * Pressed and Steering read.
 */
#include "engine/input/Keyboard.h"

#include <iterator>

namespace engine {

namespace {
constexpr const auto& kNames = EnumNames<Key>::names;
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count), "a name for every key");
}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view NameOf(Key key) { return kNames[static_cast<std::size_t>(key)]; }

void Keyboard::Press(Key key) {
  if (down_[Index(key)]) return;
  down_.set(Index(key));
  wentDown_.set(Index(key));
}

void Keyboard::Release(Key key) { down_.reset(Index(key)); }

Vec2 Keyboard::Steering() const {
  auto either = [this](Key a, Key b) { return Held(a) || Held(b) ? 1.f : 0.f; };
  const Vec2 direction(either(Key::Right, Key::D) - either(Key::Left, Key::A),
                       either(Key::Up, Key::W) - either(Key::Down, Key::S));
  // Opposite keys cancel to zero, which has no length to divide by, so it is returned as it is.
  // Right and up give (1, 1), scaled to about (0.71, 0.71).
  return direction == Vec2(0.f) ? direction : glm::normalize(direction);
}

void Keyboard::RunStage(Stage s) {
  if (s != Stage::Input) return;
  pressed_ = wentDown_;
  held_ = down_ | wentDown_;
  wentDown_.reset();
}

}  // namespace engine
