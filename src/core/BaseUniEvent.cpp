#include "src/core/BaseUniEvent.h"

#include "engine/core/Assert.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Trace.h"

namespace EventSystem {

BaseUniEvent::BaseUniEvent(const char* name) : name(name), self(std::make_shared<BaseUniEvent*>(this)) {
  engine::StaticReset::Register([weak = std::weak_ptr<BaseUniEvent*>(self)] {
    if (auto channel = weak.lock()) {
      (*channel)->ClearSubs();
      (*channel)->ResetValue();
    }
  });
}

BaseUniEvent::~BaseUniEvent() = default;

void BaseUniEvent::Subscribe(engine::Component* listener, std::unique_ptr<Handler> handler) {
  ENGINE_ASSERT(listener, "subscribing without a listener");
  ENGINE_ASSERT(handler, "subscribing an empty handler");
  if (!listener) return;
  ++version;
  if (auto it = positions.find(listener->Id()); it != positions.end()) {
    std::swap(subscriptions[it->second].handler, handler);
    Retire(std::move(handler));
    return;
  }
  PruneGone();
  std::size_t position = subscriptions.size();
  if (freePositions.empty()) {
    subscriptions.push_back({});
  } else {
    position = freePositions.back();
    freePositions.pop_back();
  }
  subscriptions[position] = {engine::Ref<engine::Component>(listener), std::move(handler)};
  positions.emplace(listener->Id(), position);
}

void BaseUniEvent::PruneGone() {
  for (std::size_t i = 0; i < subscriptions.size(); ++i)
    if (subscriptions[i].listener.Id() != 0 && !subscriptions[i].listener) Retire(Vacate(i));
}

std::unique_ptr<BaseUniEvent::Handler> BaseUniEvent::Vacate(std::size_t position) {
  Entry& e = subscriptions[position];
  positions.erase(e.listener.Id());
  e.listener = nullptr;
  freePositions.push_back(position);
  ++version;
  return std::move(e.handler);
}

void BaseUniEvent::Retire(std::unique_ptr<Handler> handler) {
  if (handler && publishing > 0) retired.push_back(std::move(handler));
}

void BaseUniEvent::Unsub(const engine::Component* listener) {
  if (!listener) return;
  try {
    if (auto it = positions.find(listener->Id()); it != positions.end()) Retire(Vacate(it->second));
  } catch (...) {
    // Removal never fails towards its caller, which may be a component on its way out; only the bookkeeping of
    // free positions and retired handlers can throw (out of memory), and the entry is gone by then.
  }
}

void BaseUniEvent::ClearSubs() {
  try {
    if (subscriptions.empty()) return;
    ++version;
    for (Entry& e : subscriptions) Retire(std::move(e.handler));
    subscriptions.clear();
    freePositions.clear();
    positions.clear();
  } catch (...) {
    // As for Unsub: clearing never fails towards its caller (a reset between tests); only keeping a running
    // handler alive can throw, out of memory.
  }
}

void BaseUniEvent::Publish() noexcept {
  ++publishing;
  try {
    if (engine::Trace::Enabled()) engine::Trace::Write({{"channel", name}, {"payload", TracePayload()}});
    const std::uint64_t walked = version;
    std::vector<std::size_t> drop;
    bool completed = true;
    for (std::size_t i = 0; i < subscriptions.size(); ++i) {
      const Entry& e = subscriptions[i];
      if (e.listener.Id() == 0) continue;
      if (!e.listener) {
        drop.push_back(i);
        continue;
      }
      // Out of play from its destruction on; it keeps its entry until it is gone, so the order stays as it was.
      if (e.handler && !e.listener->IsDestroyRequested()) Invoke(*e.handler);
      if (version != walked) {
        completed = false;
        break;
      }
    }
    if (completed)
      for (std::size_t position : drop) Vacate(position);  // a pruned handler is not running: destroy it now
  } catch (...) {
    // A throwing handler ends this publication here, silently: the caller goes on as if it had completed, and the
    // handler stays subscribed for the next one.
  }
  if (--publishing == 0) retired.clear();
}

}  // namespace EventSystem
