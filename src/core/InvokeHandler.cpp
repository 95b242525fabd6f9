// The scheduler's pass, once a frame: the clock moves on by the frame's scaled time, then every queued entry that
// is due runs once, in the order the entries were queued, and books its next run. A repeating entry moves on by
// its period from the time it was due, not from now, so that a late frame does not make its repeats drift. While
// time stands still (a time scale of 0 or below) only entries made to ignore it run; the others wait, due.
// Nothing leaves the list while it is walked: a cancel, a run that ends its entry and an owner that is being
// destroyed only mark the entry, and DoRemove takes the marked ones out before and after the walk. So a call made
// from a running entry (a new entry, a cancel) finds the list as it stands, and a new entry that is
// due runs in the same pass if the walk has not passed it. A call with no delay runs at once, inside Invoke.
// Cost: one walk of the list a pass, and one more to take the marked entries out when there are any; a cancel
// looks only at the entries of its owner, through an index by owner that grows with the queue and keeps its room;
// an entry taken out that nobody else holds is kept as a spare, so steady re-scheduling takes nothing from the heap.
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
  ownerIndex.clear();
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
    Mark(shared_from_this());
  } else if (IsInfinity) {
    InvokeTime += Delay;
  } else if (--Repeats < 1) {
    Mark(shared_from_this());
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
  Index(*entry);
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
  // An owner that is none or gone matches every entry whose owner is none or gone, whatever their ids.
  if (!owner) {
    for (std::size_t i = 0, n = invokeList.size(); i < n; ++i)
      if (invokeList[i]->Instance == owner && invokeList[i]->Action == action) Mark(invokeList[i]);
    return;
  }
  if (ownerIndex.empty()) return;
  for (Entry* e : BucketOf(owner.Id()))
    if (e->Instance == owner && e->Action == action) Mark(e->shared_from_this());
}

void InvokeHandler::CancelInvokes(const engine::Ref<engine::SceneObject>& owner) {
  for (std::size_t i = 0, n = invokeList.size(); i < n; ++i)
    if (invokeList[i]->Instance == owner) Mark(invokeList[i]);
}

void InvokeHandler::Mark(const std::shared_ptr<Entry>& entry) {
  entry->Marked = true;
  removeList.push_back(entry);
}

std::vector<InvokeHandler::Entry*>& InvokeHandler::BucketOf(engine::ObjectId id) {
  return ownerIndex[std::hash<engine::ObjectId>{}(id) & (ownerIndex.size() - 1)];
}

void InvokeHandler::Index(Entry& entry) {
  if (2 * (invokeList.size() + 1) > ownerIndex.size()) {
    std::vector<std::vector<Entry*>> grown(std::max<std::size_t>(16, 2 * ownerIndex.size()));
    std::swap(ownerIndex, grown);
    for (const auto& queued : invokeList) BucketOf(queued->Instance.Id()).push_back(queued.get());
  }
  BucketOf(entry.Instance.Id()).push_back(&entry);
}

void InvokeHandler::Unindex(Entry& entry) {
  std::vector<Entry*>& bucket = BucketOf(entry.Instance.Id());
  bucket.erase(std::find(bucket.begin(), bucket.end(), &entry));
}

void InvokeHandler::DoRemove() {
  if (removeList.empty()) return;
  std::erase_if(invokeList, [](const std::shared_ptr<Entry>& e) {
    if (e->Marked) Unindex(*e);
    return e->Marked;
  });
  for (auto& marked : removeList) {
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
      Mark(invokeList[i]);
    } else if (e.InvokeTime <= static_cast<double>(currentTime) && !e.Marked) {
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
