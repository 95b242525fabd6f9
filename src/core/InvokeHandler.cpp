// The scheduler's pass, once a frame: the clock moves on by the frame's scaled time, then every queued entry that
// is due runs once, in the order the entries were queued, and books its next run. A repeating entry moves on by
// its period from the time it was due, not from now, so that a late frame does not make its repeats drift. While
// time stands still (a time scale of 0 or below) only entries made to ignore it run; the others wait, due.
// Nothing leaves the list while it is walked: a cancel, a run that ends its entry and an owner that is being
// destroyed only mark the entry, and DoRemove takes the marked ones out before and after the walk. So a call made
// from a running entry (a new entry, a cancel) finds the list as it stands, and a new entry that is
// due runs in the same pass if the walk has not passed it. A call with no delay runs at once, inside Invoke.
// Cost: one walk of the list a pass, each due entry checked against the marks of this pass; an entry taken out
// that nobody else holds is kept as a spare, so steady re-scheduling takes nothing from the heap.
#include "src/core/InvokeHandler.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(InvokeHandler);

namespace {

float TimeScale() {
  const engine::World* world = engine::World::Newest();
  return world ? world->GetTime().timeScale : 1.f;
}

}  // namespace

const bool InvokeHandler::resetRegistered = engine::StaticReset::Register([] {
  invokeList.clear();
  removeList.clear();
  spareList.clear();
  currentTime = 0.f;
});

bool operator==(const InvokeHandler::Callback& a, const InvokeHandler::Callback& b) {
  if (a.closure || b.closure) return a.closure == b.closure;
  return a.methodType && b.methodType && *a.methodType == *b.methodType && a.identity == b.identity &&
         a.methodBits == b.methodBits;
}

void InvokeHandler::Entry::Run() {
  if (TimeScale() <= 0.f && !UnscaledTime) return;
  Action();
  if (!IsRepeating) {
    removeList.push_back(shared_from_this());
  } else if (IsInfinity) {
    InvokeTime += Delay;
  } else if (--Repeats < 1) {
    removeList.push_back(shared_from_this());
  } else {
    InvokeTime += Delay;
  }
}

std::shared_ptr<InvokeHandler::Entry> InvokeHandler::NewEntry() {
  if (spareList.empty()) return std::make_shared<Entry>();
  std::shared_ptr<Entry> entry = std::move(spareList.back());
  spareList.pop_back();
  return entry;
}

void InvokeHandler::Schedule(Callback action, double sec, int repeats, bool isRepeating,
                             engine::Ref<engine::SceneObject> owner, bool unscaledTime) {
  if (!action) return;
  auto entry = NewEntry();
  entry->Delay = sec;
  entry->Action = std::move(action);
  entry->Repeats = repeats;
  entry->IsInfinity = repeats == 0;
  entry->Instance = std::move(owner);
  entry->UnscaledTime = unscaledTime;
  entry->IsRepeating = isRepeating;
  entry->InvokeTime = sec + static_cast<double>(currentTime);
  if (sec <= 0.0 && !isRepeating) {
    entry->Run();
    return;
  }
  invokeList.push_back(std::move(entry));
}

void InvokeHandler::Invoke(Callback action, double sec, engine::Ref<engine::SceneObject> owner, bool unscaledTime) {
  Schedule(std::move(action), sec, 0, false, std::move(owner), unscaledTime);
}

void InvokeHandler::InvokeRepeat(Callback action, double sec, int repeats, engine::Ref<engine::SceneObject> owner,
                                 bool unscaledTime) {
  Schedule(std::move(action), sec, repeats, true, std::move(owner), unscaledTime);
}

InvokeHandler::EntryList InvokeHandler::GetInvokes(const Callback& action,
                                                   const engine::Ref<engine::SceneObject>& owner) {
  EntryList out;
  for (auto& e : invokeList)
    if (e->Instance == owner && e->Action == action) out.push_back(e);
  return out;
}

InvokeHandler::EntryList InvokeHandler::GetInvokes(const engine::Ref<engine::SceneObject>& owner) {
  EntryList out;
  for (auto& e : invokeList)
    if (e->Instance == owner) out.push_back(e);
  return out;
}

void InvokeHandler::CancelInvoke(const Callback& action, const engine::Ref<engine::SceneObject>& owner) {
  for (std::size_t i = 0, n = invokeList.size(); i < n; ++i)
    if (invokeList[i]->Instance == owner && invokeList[i]->Action == action) removeList.push_back(invokeList[i]);
}

void InvokeHandler::CancelInvokes(const engine::Ref<engine::SceneObject>& owner) {
  for (std::size_t i = 0, n = invokeList.size(); i < n; ++i)
    if (invokeList[i]->Instance == owner) removeList.push_back(invokeList[i]);
}

bool InvokeHandler::IsMarked(const Entry& entry) {
  return std::any_of(removeList.begin(), removeList.end(), [&](const auto& e) { return e.get() == &entry; });
}

void InvokeHandler::DoRemove() {
  for (auto& marked : removeList) {
    if (auto it = std::find(invokeList.begin(), invokeList.end(), marked); it != invokeList.end()) invokeList.erase(it);
    // Held by neither list nor a caller of GetInvokes: the entry may serve again.
    if (marked.use_count() == 1) {
      *marked = Entry();
      spareList.push_back(std::move(marked));
    }
  }
  removeList.clear();
}

void InvokeHandler::DoRun() {
  for (std::size_t i = 0; i < invokeList.size(); ++i) {
    Entry& e = *invokeList[i];  // the entry outlives its run: only DoRemove takes entries out
    if (!e.Instance || e.Instance->IsDestroyRequested()) {  // an owner being destroyed is out of play already
      removeList.push_back(invokeList[i]);
    } else if (e.InvokeTime <= static_cast<double>(currentTime) && !IsMarked(e)) {
      e.Run();
    }
  }
}

void InvokeHandler::OnCycle() {
  DoRemove();
  DoRun();
  DoRemove();
}

void InvokeHandler::OnFrame() {
  currentTime += GetWorld().GetTime().deltaTime;
  OnCycle();
}
