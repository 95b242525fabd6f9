#pragma once
// Keeps deactivated copies of templates for reuse, queued per template (at most maxPoolAmount each), and lists
// the copies it handed out. The state is static; the one Pool component, made on the first warm-up, runs the
// warm-up routines. Copies are made in the current world.
#include <deque>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Pool : public engine::Component {
  ENGINE_COMPONENT(Pool)

 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  static constexpr std::size_t maxPoolAmount = 200;

  // A copy of `tmpl` at `position`, active: the oldest queued copy when it is still usable, else a new copy
  // (identity rotation) whose IPooled Original is `tmpl`. Returns its component T (null when it has none).
  template <class T>
  static T* Get(const engine::Vec3& position, const TemplatePtr& tmpl) {
    return Acquire(position, tmpl).GetComponent<T>();
  }
  // Deactivates `object` and queues it under `tmpl` (an IPooled object: given or its Original; otherwise the
  // object itself), or destroys it when that queue is full. An absent object is ignored.
  static void Take(engine::SceneObject* object, const TemplatePtr& tmpl = nullptr);
  // Queues `count` new copies of `tmpl`, the first at once and one more every frame.
  static void Warmup(const TemplatePtr& tmpl, int count);
  // Destroys every queued copy and forgets every queue; handed-out copies stay listed.
  static void ClearPool();
  // Returns every handed-out IPooled copy to the pool, the last handed out first.
  static void TakeAll();

  // Copies waiting under `tmpl`.
  static std::size_t QueuedCount(const TemplatePtr& tmpl);
  // Copies handed out and not yet returned, in hand-out order.
  static const std::vector<engine::Ref<engine::SceneObject>>& ActiveObjects() { return activeObjects; }

 private:
  using Key = std::variant<TemplatePtr, engine::ObjectId>;
  using Queue = std::deque<engine::Ref<engine::SceneObject>>;

  static engine::SceneObject& Acquire(const engine::Vec3& position, const TemplatePtr& tmpl);
  static void ForgetActive(const engine::SceneObject& object);
  engine::Routine WarmupRoutine(TemplatePtr tmpl, int count);

  static inline std::map<Key, Queue> pooledObjects;
  static inline std::vector<engine::Ref<engine::SceneObject>> activeObjects;
  static inline engine::Ref<Pool> Instance;
  static const bool resetRegistered;
};
