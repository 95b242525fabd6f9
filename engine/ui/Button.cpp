/*
 * Holds a button's click listeners and runs them when UI finds that a pointer release or a key
 * press belongs to this button.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/UI.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && GetWorld().Get<UI>().GroupsAt(Owner()).interactable;
}

bool Button::BoundTo(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

ListenerId Button::Connect(std::function<void()> listener) {
  // Ids count up from 1 and are not handed out again, so a stale id cannot disconnect a later
  // listener.
  const ListenerId id{nextListener_++};
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Button::Disconnect(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::Click() {
  if (!IsInteractable()) return;
  const std::vector<Listener> snapshot = listeners_;  // listeners may connect or disconnect listeners
  for (const Listener& l : snapshot) l.call();
}

}  // namespace engine
