#include "src/core/BaseUniEvent.h"

#include "engine/core/Assert.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Trace.h"

namespace EventSystem {

BaseUniEvent::BaseUniEvent(const char* name) : name_(name), self_(std::make_shared<BaseUniEvent*>(this)) {
  engine::StaticReset::Register([weak = std::weak_ptr<BaseUniEvent*>(self_)] {
    if (auto self = weak.lock()) {
      (*self)->ClearSubs();
      (*self)->ResetValue();
    }
  });
}

BaseUniEvent::~BaseUniEvent() = default;

void BaseUniEvent::Subscribe(engine::Component* listener, std::unique_ptr<Handler> handler) {
  ENGINE_ASSERT(listener, "subscribing without a listener");
  ENGINE_ASSERT(handler, "subscribing an empty handler");
  if (!listener) return;
  ++version_;
  if (auto it = positions_.find(listener->Id()); it != positions_.end()) {
    std::swap(entries_[it->second].handler, handler);
    Retire(std::move(handler));
    return;
  }
  PruneGone();
  std::size_t position = entries_.size();
  if (free_.empty()) {
    entries_.push_back({});
  } else {
    position = free_.back();
    free_.pop_back();
  }
  entries_[position] = {engine::Ref<engine::Component>(listener), std::move(handler)};
  positions_.emplace(listener->Id(), position);
}

void BaseUniEvent::PruneGone() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].listener.Id() != 0 && !entries_[i].listener) Retire(Vacate(i));
}

std::unique_ptr<BaseUniEvent::Handler> BaseUniEvent::Vacate(std::size_t position) {
  Entry& e = entries_[position];
  positions_.erase(e.listener.Id());
  e.listener = nullptr;
  free_.push_back(position);
  ++version_;
  return std::move(e.handler);
}

void BaseUniEvent::Retire(std::unique_ptr<Handler> handler) {
  if (handler && publishing_ > 0) retired_.push_back(std::move(handler));
}

void BaseUniEvent::Unsub(const engine::Component* listener) {
  if (!listener) return;
  try {
    if (auto it = positions_.find(listener->Id()); it != positions_.end()) Retire(Vacate(it->second));
  } catch (...) {
    // Removal never fails towards its caller, which may be a component on its way out; only the bookkeeping of
    // free positions and retired handlers can throw (out of memory), and the entry is gone by then.
  }
}

void BaseUniEvent::ClearSubs() {
  try {
    if (entries_.empty()) return;
    ++version_;
    for (Entry& e : entries_) Retire(std::move(e.handler));
    entries_.clear();
    free_.clear();
    positions_.clear();
  } catch (...) {
    // As for Unsub: clearing never fails towards its caller (a reset between tests); only keeping a running
    // handler alive can throw, out of memory.
  }
}

void BaseUniEvent::Publish() noexcept {
  ++publishing_;
  try {
    if (engine::Trace::Enabled()) engine::Trace::Write({{"channel", name_}, {"payload", TracePayload()}});
    const std::uint64_t version = version_;
    std::vector<std::size_t> drop;
    bool completed = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.listener.Id() == 0) continue;
      if (!e.listener) {
        drop.push_back(i);
        continue;
      }
      // Out of play from its destruction on; it keeps its entry until it is gone, so the order stays as it was.
      if (e.handler && !e.listener->IsDestroyRequested()) Invoke(*e.handler);
      if (version_ != version) {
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
  if (--publishing_ == 0) retired_.clear();
}

}  // namespace EventSystem
