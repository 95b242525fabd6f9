#include "engine/core/World.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Assert.h"

namespace engine {

namespace {
std::vector<World*>& LiveWorlds() {  // in construction order
  static std::vector<World*> worlds;
  return worlds;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Pre-order; by index, so that `f` may add children (they are visited too) or move them.
template <class F>
void ForEachInTree(SceneObject& o, F&& f) {
  f(o);
  for (std::size_t i = 0; i < o.Children().size(); ++i) ForEachInTree(*o.Children()[i], f);
}
}  // namespace

World::World() { LiveWorlds().push_back(this); }

World::~World() {
  // Only marks and queues the roots; DestroyPending then runs their last hooks while the services
  // still exist.
  for (auto& root : roots_) Destroy(*root);
  DestroyPending();
  SweepRoutines();
  roots_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  // Comes last, so hooks and services that end above can still find this world in the list.
  std::erase(LiveWorlds(), this);
}

World* World::Newest() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

World* World::Current() {
  World* world = Newest();
  ENGINE_ASSERT(world, "World::Current() with no world");
  return world;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto o = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *o;
  ref.parent_ = parent;
  if (parent && parent->IsDestroyRequested()) ref.MarkDestroyRequested();  // it goes with its parent
  (parent ? parent->children_ : roots_).push_back(std::move(o));
  return ref;
}

SceneObject& World::BeginObject(std::string name, SceneObject* parent) {
  SceneObject& o = CreateObject(std::move(name), parent);
  // IsActiveInHierarchy is false here and below while this is set, so components attached in the
  // meantime are registered but not activated.
  o.building_ = true;
  return o;
}

void World::FinishBuilding(SceneObject& root) {
  if (!root.building_) return;
  root.building_ = false;
  if (root.IsActiveInHierarchy()) root.PropagateActivation(true);
}

void World::Destroy(SceneObject& object) {
  ENGINE_ASSERT(&object.GetWorld() == this, "destroying an object of another world");
  if (object.IsDestroyRequested() || &object.GetWorld() != this) return;
  ForEachInTree(object, [](SceneObject& o) {
    o.MarkDestroyRequested();
    for (auto& c : o.Components()) c->MarkDestroyRequested();
  });
  pendingDestroy_.emplace_back(object.Life(), &object);
  // Out of play at once, whatever stage asked: a tree replaced by a fresh copy in the input stage must not share
  // the physics step, the triggers or the hooks of the rest of the frame with it. Components added to the tree
  // meanwhile are marked as they come (Attach).
  ForEachInTree(object, [this](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) Deactivate(*o.components_[i]);
  });
}

void World::Destroy(Component& component) {
  ENGINE_ASSERT(&component.GetWorld() == this, "destroying a component of another world");
  if (component.IsDestroyRequested() || &component.GetWorld() != this) return;
  component.MarkDestroyRequested();
  pendingDestroy_.emplace_back(component.Life(), &component);
  Deactivate(component);
}

void World::Register(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  idleHooks_.push_back(c.IdleHooks());
  unstarted_.push_back(&c);
}

void World::Activate(Component& c) {
  if (c.IsDestroyRequested()) return;  // it goes at the end of the frame without coming into play again
  if (!c.created_) {
    c.created_ = true;
    c.OnCreated();
  }
  if (c.enabled_ && !c.hooksOn_ && c.owner_->IsActiveInHierarchy()) {
    c.hooksOn_ = true;
    NoteIdleHooks(c);
    startDue_ = startDue_ || !c.started_;
    c.OnEnabled();
  }
}

void World::Deactivate(Component& c) {
  // Stops routines even when the hooks are off: StartRoutine does not ask whether the owner is
  // enabled, so a disabled component may have some.
  StopRoutinesOf(c);
  if (c.hooksOn_) {
    c.hooksOn_ = false;
    NoteIdleHooks(c);
    c.OnDisabled();
  }
}

// A set bit in idleHooks_ means the component sits that hook out. Returns the first index from i
// on whose bit is clear, or the size if there is none. With 20 components of which only number 13
// runs the hook, a scan from 0 passes 0 to 7 as one block, stops at the block 8 to 15 and steps to
// 13 byte by byte.
std::size_t World::NextRunner(std::size_t i, std::uint8_t hook) const {
  // Few components run a given hook: pass the idle ones eight at a time.
  const std::uint64_t allIdle = 0x0101010101010101u * hook;
  const std::size_t n = idleHooks_.size();
  for (std::uint64_t eight = 0; i + 8 <= n; i += 8) {
    // Copied rather than read through a cast pointer, since i can start anywhere and the bytes
    // need not be aligned for a 64-bit read.
    std::memcpy(&eight, idleHooks_.data() + i, sizeof eight);
    if ((eight & allIdle) != allIdle) break;
  }
  while (i < n && (idleHooks_[i] & hook)) ++i;
  return i;
}

template <void (Component::*Hook)(), std::uint8_t kHook>
void World::RunHook() {
  // The size is read each round because a hook may add components. Indexes stay valid because
  // slots are compacted only in DestroyPending.
  for (std::size_t i = NextRunner(0, kHook); i < components_.size(); i = NextRunner(i + 1, kHook)) {
    Component& c = *components_[i];
    (c.*Hook)();
    NoteIdleHooks(c);  // the hook may have added components, but not moved any
  }
}

void World::Frame(float unscaledDelta) {
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.unscaledTime += unscaledDelta;
  time_.time += time_.deltaTime;

  RunServices(Stage::Input);

  const double step = time_.fixedDeltaTime;
  // Runs the steps that fit between fixedTime and time: with a step of 0.02, fixedTime 0 and time
  // 0.05, two run and about 0.01 is left for later frames. The 1e-9 keeps rounding from delaying a
  // step that is just due.
  for (int n = 0; step > 0 && time_.fixedTime + step <= time_.time + 1e-9; ++n) {
    // A first frame of one second at a step of 0.02 owes 50 steps: eight run and the others are
    // skipped for good.
    if (n == kMaxPhysicsStepsPerFrame) {
      time_.fixedTime = time_.time;  // too far behind: drop the backlog instead of spiralling
      break;
    }
    // Advanced before the hooks, so they see the time at the end of their step.
    time_.fixedTime += step;
    RunHook<&Component::OnPhysicsStep, Component::kPhysicsStepHook>();
    RunServices(Stage::PhysicsStep);
  }

  RunFirstFramePass();
  RunHook<&Component::OnFrame, Component::kFrameHook>();
  ResumeRoutines();
  RunServices(Stage::Interpolation);
  RunServices(Stage::Tweens);
  RunServices(Stage::Agents);
  RunServices(Stage::Animators);
  RunHook<&Component::OnLateFrame, Component::kLateFrameHook>();
  RunServices(Stage::Cameras);
  RunServices(Stage::Render);
  // Runs after the frame's walks, because it moves the entries they index.
  DestroyPending();
  SweepRoutines();
}

void World::RunFirstFramePass() {
  // Components still off would only queue again: without one switched on there is nothing to start.
  if (!startDue_) return;
  startDue_ = false;
  // The pass walks a batch of its own: components created by the hooks queue for the next pass.
  std::vector<Component*>& batch = firstFrameBatch_;
  batch.swap(unstarted_);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!c) continue;
    if (c->IsDestroyRequested()) continue;
    if (c->hooksOn_) {
      c->started_ = true;
      NoteIdleHooks(*c);
      c->OnFirstFrame();
    } else {
      unstarted_.push_back(c);  // waits for its first enabled frame
    }
  }
  batch.clear();
}

void World::RunServices(Stage s) {
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->RunStage(s);
}

bool World::TakesAppHooks(const Component* c) {
  return c && c->created_ && !c->IsDestroyRequested() && c->owner_->IsActiveInHierarchy();
}

void World::AppPause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; TakesAppHooks(c)) c->OnAppPause(paused);
  for (auto& s : serviceOrder_) s->OnAppPause(paused);
}

void World::AppQuit() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; TakesAppHooks(c)) c->OnAppQuit();
  for (auto& s : serviceOrder_) s->OnAppQuit();
}

// Searches inactive objects as well. The tree walk cannot stop early, so the test of `found` keeps
// the first match in pre-order.
SceneObject* World::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  for (auto& r : roots_) {
    ForEachInTree(*r, [&](SceneObject& o) {
      if (!found && o.Name() == name) found = &o;
    });
    if (found) return found;
  }
  return nullptr;
}

void World::ForEachComponent(const std::function<void(Component&)>& f) const {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]) f(*c);
}

// --- routines ---

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.created_ || !owner.owner_->IsActiveInHierarchy() || owner.IsDestroyRequested()) {
    h.destroy();  // an inactive or dying owner runs no routines
    return {};
  }
  h.promise().world = this;
  const RoutineId id{nextRoutineId_++};
  routines_.push_back({id, h, &owner});
  h.resume();
  if (h.done()) StopRoutine(id);
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && !r.stopped) {
      // Only marked: a routine may stop itself, and its frame must outlive the code running in it.
      r.stopped = true;
      routinesDirty_ = true;
    }
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner && !r.stopped) {
      r.stopped = true;
      routinesDirty_ = true;
    }
}

std::size_t World::RunningRoutines() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.stopped; }));
}

void World::ResumeRoutines() {
  // Holds back SweepRoutines, which would shift the entries this loop reaches by index.
  resuming_ = true;
  const std::size_t n = routines_.size();  // routines started during the pass wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped) continue;
    // The handle is copied and the entry looked up again after the resume, since a routine that
    // starts another can make the vector reallocate.
    Routine::Handle h = routines_[i].handle;
    const auto& p = h.promise();
    if (time_.frameCount < p.wakeFrame || time_.time < p.wakeTime) continue;
    h.resume();
    if (h.done() && !routines_[i].stopped) {
      routines_[i].stopped = true;
      routinesDirty_ = true;
    }
  }
  resuming_ = false;
  SweepRoutines();
}

void World::SweepRoutines() {
  if (!routinesDirty_ || resuming_) return;
  // Cleared before the frames are destroyed, so a stop made by one of their destructors counts for
  // the next sweep.
  routinesDirty_ = false;
  // Stable, so the remaining routines keep resuming in the order they were started.
  auto dead = std::stable_partition(routines_.begin(), routines_.end(), [](auto& r) { return !r.stopped; });
  std::vector<Routine::Handle> handles;
  for (auto it = dead; it != routines_.end(); ++it) handles.push_back(it->handle);
  routines_.erase(dead, routines_.end());
  for (auto h : handles) h.destroy();  // after the erase: a frame's destructors may start or stop routines
}

// --- destruction ---

void World::DestroyPending() {
  // Hooks run by Finalize may destroy more objects. Those land in the emptied list and are ended
  // in the next round, not in a later frame.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& [life, o] : batch) {
      if (!life->alive) continue;  // already gone with an ancestor
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        Finalize(*so);
      } else {
        Finalize(*static_cast<Component*>(o));
      }
    }
  }
  if (componentsDirty_) {
    componentsDirty_ = false;
    // Closes the gaps in both arrays and keeps the order: slots a, null, b become a, b, and b's
    // slot_ goes from 2 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[kept] = components_[i];
      idleHooks_[kept] = idleHooks_[i];
      components_[kept]->slot_ = kept;
      ++kept;
    }
    components_.resize(kept);
    idleHooks_.resize(kept);
    std::erase(unstarted_, nullptr);
  }
}

void World::Finalize(SceneObject& o) {
  // Hooks first, then identity, then memory. A hook may add objects to the dying tree or move them within it, so
  // walk it again until a walk runs no hook: every component that goes has been ended once.
  for (bool ran = true; ran;) {
    ran = false;
    ForEachInTree(o, [this, &ran](SceneObject& x) {
      for (std::size_t i = 0; i < x.components_.size(); ++i) {
        Component& c = *x.components_[i];
        // A component that was not created has run no hooks, so it gets no OnDestroyed either.
        if (!c.created_ && !c.hooksOn_) continue;
        ran = true;
        Deactivate(c);
        if (c.created_) {
          // Cleared before the hook, so the next walk passes this component and can find that
          // nothing is left to run.
          c.created_ = false;
          c.OnDestroyed();
        }
      }
    });
  }
  SweepRoutines();  // the stopped routines' frames end while their owners still exist
  ForEachInTree(o, [this](SceneObject& x) {
    x.MarkGone();
    for (auto& c : x.components_) {
      Forget(*c);
    }
  });
  componentsDirty_ = true;
  auto& from = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(from.begin(), from.end(), [&o](auto& c) { return c.get() == &o; });
  if (it != from.end()) {
    // Taken out of the list first and freed at the end of this block, so destructors find the list
    // already without it.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    from.erase(it);
  }
}

void World::Forget(Component& c) {
  StopRoutinesOf(c);
  c.MarkGone();
  // The slot is emptied, not erased, so the slots of the others still hold. Marking it idle for
  // the hooks makes NextRunner pass it, and RunHook does not dereference the null.
  components_[c.slot_] = nullptr;
  idleHooks_[c.slot_] = Component::kAllHooks;
  // Until it has started, a component may sit in the queue or in the batch being walked; nulls
  // clear it out without shifting either.
  if (!c.started_)
    for (auto* list : {&unstarted_, &firstFrameBatch_})
      std::replace(list->begin(), list->end(), &c, static_cast<Component*>(nullptr));
  componentsDirty_ = true;
}

void World::Finalize(Component& c) {
  Deactivate(c);
  if (c.created_) {
    c.created_ = false;
    c.OnDestroyed();
  }
  SweepRoutines();
  // Must come before the component is freed below, while c can still be read and the world's lists
  // still point to it.
  Forget(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

}  // namespace engine
