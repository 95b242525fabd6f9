#pragma once
// A clickable element. The pointer hits the visuals on the button's object or below it; a click is a press and a
// release both over this button, with the button interactable at both moments. While pressed it shrinks to
// PressScale about its pivot, and springs back when let go. Keys bound to the button click it too, when it is the
// topmost one on screen bound to them; a button whose visuals are no pointer targets answers its keys alone.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Keyboard.h"

namespace engine {

// Names a click listener, for disconnecting it. Zero names none.
struct ListenerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  // The button's own switch; see IsInteractable for what else it takes.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own switch on, active and enabled, and every group above allows interaction.
  bool IsInteractable() const;

  // Listeners run in the order connected; one connected or disconnected during a click takes effect from the
  // next click.
  ListenerId Connect(std::function<void()> listener);
  // Unknown or disconnected ids are ignored.
  void Disconnect(ListenerId id);
  void DisconnectAll() { listeners_.clear(); }

  // The scale the button shrinks to while the pointer holds it down; 1 keeps it still.
  float PressScale() const { return pressScale_; }
  void SetPressScale(float scale) { pressScale_ = scale; }

  // The keys that click the button.
  const std::vector<Key>& Keys() const { return keys_; }
  void SetKeys(std::vector<Key> keys) { keys_ = std::move(keys); }
  bool BoundTo(Key key) const;

  void Fields(FieldVisitor& v) override {
    v("interactable", interactable_);
    v("pressScale", pressScale_);
    v("keys", keys_);
  }

 private:
  friend class UI;
  // Runs the listeners when the button is interactable.
  void Click();

  struct Listener {
    ListenerId id;
    std::function<void()> call;
  };
  bool interactable_ = true;
  float pressScale_ = 0.92f;
  std::vector<Key> keys_;
  std::vector<Listener> listeners_;
  std::uint64_t nextListener_ = 1;
};

}  // namespace engine
