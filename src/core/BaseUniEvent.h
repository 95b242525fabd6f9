#pragma once
// The base of every event channel: an ordered map of listener components to handlers, and the publication
// that walks it. Channels are static members of the class that owns their subject.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace EventSystem {

class BaseUniEvent {
 public:
  BaseUniEvent(const BaseUniEvent&) = delete;
  BaseUniEvent& operator=(const BaseUniEvent&) = delete;
  virtual ~BaseUniEvent();

  // The qualified name the trace shows ("LevelManager.LoadLevelRequest").
  const char* Name() const { return name; }
  // Removes the listener's entry and frees its position; an unsubscribed listener or none is ignored.
  void Unsub(const engine::Component* listener);
  // Removes every entry and forgets every free position.
  void ClearSubs();
  // Entries held, destroyed listeners included until the next publication prunes them.
  std::size_t Count() const { return positions.size(); }

 protected:
  // A handler of the concrete channel's signature.
  struct Handler {
    virtual ~Handler() = default;
  };

  // Registers a reset (ClearSubs, then ResetValue) with engine::StaticReset for as long as the channel exists.
  explicit BaseUniEvent(const char* name);

  // Stores `handler` under `listener` (both required): a new listener, once the destroyed ones are pruned, takes
  // the most recently freed position, or one after all others; a known listener keeps its position and only its handler is replaced.
  void Subscribe(engine::Component* listener, std::unique_ptr<Handler> handler);
  // Calls the handler of every live listener in position order through Invoke, skipping those being destroyed,
  // and prunes the listeners that are gone.
  // A throwing handler, or a change of the map while it is walked, ends the publication silently.
  void Publish() noexcept;

  // Calls one handler with the channel's current payload.
  virtual void Invoke(Handler& handler) = 0;
  // The current payload as the trace writes it (a JSON array).
  virtual nlohmann::ordered_json TracePayload() const = 0;
  // Puts the payload back to its initial value (for tests, through engine::StaticReset).
  virtual void ResetValue() = 0;

 private:
  struct Entry {
    engine::Ref<engine::Component> listener;  // Id() 0 marks a free position
    std::unique_ptr<Handler> handler;
  };

  // Frees the positions of destroyed listeners. A new listener calls it, so that a channel nobody publishes does
  // not keep one entry for every listener it ever had.
  void PruneGone();
  // Empties a position and returns its handler.
  std::unique_ptr<Handler> Vacate(std::size_t position);
  // Destroys a handler, or keeps it until the outermost publication ends when it may be running now.
  void Retire(std::unique_ptr<Handler> handler);

  const char* name;
  std::vector<Entry> subscriptions;                             // by position
  std::vector<std::size_t> freePositions;                       // the back is reused first
  std::unordered_map<engine::ObjectId, std::size_t> positions;  // listener -> position
  std::uint64_t version = 0;                                    // bumped by every change of the map
  int publishing = 0;                                           // nested publications of this channel
  std::vector<std::unique_ptr<Handler>> retired;
  std::shared_ptr<BaseUniEvent*> self;                          // lets the registered reset outlive the channel
};

namespace detail {

// Subscription with a handler of signature void(Args...), shared by the concrete channels. A handler is stored
// as its own callable, without a further type-erasing wrapper.
template <class... Args>
class TypedUniEvent : public BaseUniEvent {
 public:
  using HandlerFn = std::function<void(Args...)>;

  // Replaces any handler `listener` had on this channel. Both must be present.
  void Sub(engine::Component* listener, HandlerFn handler) {
    Subscribe(listener, handler ? std::make_unique<Fn<HandlerFn>>(std::move(handler)) : nullptr);
  }
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, HandlerFn> && !std::is_member_function_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>)
  void Sub(engine::Component* listener, F&& handler) {
    Subscribe(listener, std::make_unique<Fn<std::decay_t<F>>>(std::forward<F>(handler)));
  }
  // Subscribes a member function of the listener itself.
  template <class C, class M>
    requires std::is_base_of_v<engine::Component, C> && std::is_member_function_pointer_v<M>
  void Sub(C* listener, M method) {
    Sub(static_cast<engine::Component*>(listener), [listener, method](const Args&... args) { (listener->*method)(args...); });
  }

 protected:
  using BaseUniEvent::BaseUniEvent;

  static void Call(Handler& handler, const Args&... args) { static_cast<Typed&>(handler).Call(args...); }

 private:
  struct Typed : Handler {
    virtual void Call(const Args&... args) = 0;
  };
  template <class F>
  struct Fn final : Typed {
    explicit Fn(F f) : fn(std::move(f)) {}
    void Call(const Args&... args) override { fn(args...); }
    F fn;
  };
};

}  // namespace detail

}  // namespace EventSystem
