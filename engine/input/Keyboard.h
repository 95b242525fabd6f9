#pragma once
// The keys the game reads: held this frame and went down this frame. Fed by the window or by an input script;
// changes apply at the start of the next frame, and a key pressed and let go between two frames is held for one.
#include <bitset>
#include <optional>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

enum class Key { Left, Right, Up, Down, W, A, S, D, Space, Enter, P, Escape, M, Count };

// Content names a key as input scripts do.
template <>
struct EnumNames<Key> {
  static constexpr std::string_view names[] = {"left", "right", "up",  "down",   "w", "a", "s",
                                               "d",    "space", "enter", "p", "escape", "m"};
};

// A key by its input-script name ("left", "right", "up", "down", "w", "a", "s", "d", "space", "enter", "p",
// "escape", "m"); none for any other name.
std::optional<Key> KeyNamed(std::string_view name);
std::string_view NameOf(Key key);

class Keyboard : public Service {
 public:
  explicit Keyboard(World&) {}

  // Raw events, applied at the start of the next frame; a repeated press of a held key is no new press.
  void Press(Key key);
  void Release(Key key);
  // Lets go of every key (the window lost the focus, and with it the key releases).
  void ReleaseAll() { down_.reset(); }

  bool Held(Key key) const { return held_[Index(key)]; }
  bool Pressed(Key key) const { return pressed_[Index(key)]; }  // went down this frame
  // The arrows and W, A, S, D as a unit direction on screen (X right, Y up); zero when none is held or they cancel.
  Vec2 Steering() const;

  void RunStage(Stage s) override;

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;
  Keys held_, pressed_;
  Keys down_;         // as the events left them
  Keys wentDown_;     // pressed since the last frame
};

}  // namespace engine
