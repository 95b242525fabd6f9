/*
 * Hands out copies of templates and takes them back for reuse. Acquire draws on the template's
 * queue and lists the copy as active; Take deactivates it, drops it from that list and queues it,
 * by template when one is known. The key compares the template's address, so two templates with
 * equal content have separate queues.
 */
#include "src/core/Pool.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "src/core/IPooled.h"

ENGINE_REGISTER_COMPONENT(Pool);

const bool Pool::resetRegistered = engine::StaticReset::Register([] {
  pooledObjects.clear();
  activeObjects.clear();
  Instance = nullptr;
});

engine::SceneObject& Pool::Acquire(const engine::Vec3& position, const TemplatePtr& tmpl) {
  engine::SceneObject* copy = nullptr;
  if (auto it = pooledObjects.find(Key(tmpl)); it != pooledObjects.end() && !it->second.empty()) {
    engine::Ref<engine::SceneObject> oldest = it->second.front();
    it->second.pop_front();
    // The entry leaves the queue either way: one whose object is gone or active is dropped, and a
    // new copy is built without trying the next entry.
    if (oldest && !oldest->IsActiveSelf()) copy = oldest.Get();
  }
  if (copy) {
    copy->GetTransform().SetPosition(position);
    copy->SetActive(true);
    if (auto* pooled = copy->GetComponent<IPooled>()) pooled->PrepareAfterPool();
  } else {
    copy = &engine::Instantiate(*engine::World::Current(), *tmpl, position, engine::Quat(1.f, 0.f, 0.f, 0.f));
    copy->SetActive(true);
    if (auto* pooled = copy->GetComponent<IPooled>()) {
      pooled->Original(tmpl);
      pooled->PrepareAfterPool();
    }
  }
  activeObjects.emplace_back(copy);
  return *copy;
}

void Pool::ForgetActive(const engine::SceneObject& object) {
  auto it = std::find(activeObjects.begin(), activeObjects.end(), &object);
  if (it != activeObjects.end()) activeObjects.erase(it);
}

void Pool::Take(engine::SceneObject* object, const TemplatePtr& tmpl) {
  if (!object) return;
  TemplatePtr original = tmpl;
  IPooled* pooled = object->GetComponent<IPooled>();
  if (pooled) {
    if (original) {
      pooled->Original(original);
    } else {
      original = pooled->Original();
    }
  }
  const Key key = original ? Key(original) : Key(object->Id());
  object->SetActive(false);
  auto it = pooledObjects.find(key);
  // With 199 queued the object becomes the 200th; with 200 it is destroyed and PrePooling is not
  // called.
  if (it != pooledObjects.end() && it->second.size() >= maxPoolAmount) {
    object->GetWorld().Destroy(*object);
    ForgetActive(*object);
    return;
  }
  if (it == pooledObjects.end()) it = pooledObjects.emplace(key, Queue{}).first;
  if (pooled) pooled->PrePooling();
  ForgetActive(*object);
  it->second.emplace_back(object);
}

// `tmpl` is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait.
engine::Routine Pool::WarmupRoutine(TemplatePtr tmpl, int count) {
  for (int i = 0; i < count; ++i) {
    Take(&engine::Instantiate(GetWorld(), *tmpl), tmpl);
    co_await engine::NextFrame{};
  }
}

void Pool::Warmup(const TemplatePtr& tmpl, int count) {
  if (!tmpl) return;
  if (!Instance) Instance = &engine::World::Current()->CreateObject("Pool").AddComponent<Pool>();
  Instance->StartRoutine(Instance->WarmupRoutine(tmpl, count));
}

void Pool::ClearPool() {
  for (auto& [key, queue] : pooledObjects)
    for (auto& copy : queue)
      if (copy) copy->GetWorld().Destroy(*copy);
  pooledObjects.clear();
}

void Pool::TakeAll() {
  // MoveToPool may shrink the list during the walk, hence the bounds check at each step: with
  // three entries, if handling index 2 removes 2 and 1, index 1 is skipped and 0 is still handled.
  for (std::size_t i = activeObjects.size(); i-- > 0;) {
    if (i >= activeObjects.size() || !activeObjects[i]) continue;
    if (auto* pooled = activeObjects[i]->GetComponent<IPooled>()) pooled->MoveToPool();
  }
}

std::size_t Pool::QueuedCount(const TemplatePtr& tmpl) {
  auto it = pooledObjects.find(Key(tmpl));
  return it == pooledObjects.end() ? 0 : it->second.size();
}
