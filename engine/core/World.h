#pragma once
// The world: owns the root objects, runs the frame in its fixed order and hosts the runtime's services.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// The moments of a frame at which services run. One World::Frame does, in this order:
//   advance time (scaled by the time scale; fixed steps accumulate)
//   Input          the pointer takes this frame's input; the UI lays out its canvases
//   for each due fixed step: the components' physics-step hooks, then
//   PhysicsStep    the physics step, then its contact and trigger hooks
//   the first-frame hooks of components not yet started, every-frame hooks in creation order, routines resume
//   Interpolation  dynamic bodies that interpolate or extrapolate show their pose between fixed steps
//   Tweens         tweens advance (scaled and unscaled)
//   Agents         navigation agents move
//   Animators      animators evaluate
//   late-frame hooks
//   Cameras        cameras follow their targets
//   Render         the frame is drawn (when a display is attached)
//   objects destroyed this frame go.
// Within a stage, services run in the order CreateServices (engine/runtime/Services.h) creates them.
enum class Stage { Input, PhysicsStep, Interpolation, Tweens, Agents, Animators, Cameras, Render };

// A per-world module (physics, tweens, navigation, ...) that the frame calls at its stages.
class Service {
 public:
  virtual ~Service() = default;
  virtual void RunStage(Stage) {}
  virtual void OnAppPause(bool) {}
  virtual void OnAppQuit() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently constructed world that still exists; null when there is none.
  static World* Newest();
  // Newest() for code that needs a world: there must be one.
  static World* Current();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }

  // Creates an active object (a root when `parent` is null).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Creates an object whose hooks wait until `FinishBuilding` (content uses this to set fields first).
  SceneObject& BeginObject(std::string name, SceneObject* parent = nullptr);
  void FinishBuilding(SceneObject& root);

  // Takes the target (an object with its subtree) out of play at once: its components are disabled (routines
  // stopped, OnDisabled run, so they leave physics and the other services), run no more hooks and cannot come
  // back into play. It is freed at the end of the current frame; until then it exists and answers queries.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // One frame of `unscaledDelta` real seconds, in the documented order.
  void Frame(float unscaledDelta);
  void AppPause(bool paused);
  void AppQuit();

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  // First object with this name, depth first over the roots (active or not).
  SceneObject* Find(std::string_view name) const;

  // The service of type T, created on first use with `T(World&)`. The runtime's own services are created up front,
  // in their fixed order, by CreateServices.
  template <class T>
  T& Get() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = &ref;
    serviceOrder_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* Find() const {
    const std::size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }

  // Calls `f` on every live component of every object, active or not.
  void ForEachComponent(const std::function<void(Component&)>& f) const;

  // Routines (used by Component).
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  std::size_t RunningRoutines() const;

 private:
  friend class SceneObject;
  friend class Component;
  struct RoutineEntry {
    RoutineId id;
    Routine::Handle handle;
    Component* owner;
    bool stopped = false;
  };

  void Register(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void RunFirstFramePass();
  void ResumeRoutines();
  void SweepRoutines();
  void DestroyPending();
  void Finalize(SceneObject& o);
  void Finalize(Component& c);
  void Forget(Component& c);
  void RunServices(Stage s);
  // Whether the pause and quit hooks reach `c`: created, not being destroyed, on an active object.
  static bool TakesAppHooks(const Component* c);
  void NoteIdleHooks(const Component& c) { idleHooks_[c.slot_] = c.IdleHooks(); }
  // The first slot from `i` on whose component runs `hook` now, or the end.
  std::size_t NextRunner(std::size_t i, std::uint8_t hook) const;
  // Calls a repeating hook of every component that takes it now, in creation order.
  template <void (Component::*Hook)(), std::uint8_t kHook>
  void RunHook();

  Time time_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  // Children snapshots of activation walks in progress, innermost last; kept grown, so walks allocate nothing.
  std::vector<SceneObject*> activationWalk_;
  std::vector<Component*> components_;  // every live component, in creation order
  // Beside each: its repeating hooks not to call now (Component::IdleHooks), kept up to date by every change of
  // its state, so that a hook pass reads this instead of visiting the component.
  std::vector<std::uint8_t> idleHooks_;
  std::vector<Component*> unstarted_;
  bool startDue_ = false;  // an unstarted component has been switched on since the last first-frame pass
  std::vector<Component*> firstFrameBatch_;  // the first-frame pass's batch, kept for its capacity
  // Held with their lives: one may be freed with an ancestor before its turn comes.
  std::vector<std::pair<std::shared_ptr<detail::Life>, Object*>> pendingDestroy_;
  bool componentsDirty_ = false;
  std::vector<RoutineEntry> routines_;
  bool routinesDirty_ = false;
  bool resuming_ = false;
  std::uint64_t nextRoutineId_ = 1;
  // A number of its own for each service type, the same in every world: the index into services_.
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = nextServiceSlot_++;
    return slot;
  }
  static inline std::atomic<std::size_t> nextServiceSlot_ = 0;
  std::vector<Service*> services_;  // by service slot; null for a type this world has not made
  std::vector<std::unique_ptr<Service>> serviceOrder_;  // destroyed last-created first
};

}  // namespace engine
