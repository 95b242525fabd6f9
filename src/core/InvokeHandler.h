#pragma once
// The deferred-call scheduler: one static clock and two static lists for the whole process. Every call names an
// owner scene object and is dropped once that owner is being destroyed. Exactly one InvokeHandler component in the
// scene drives it, once per frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class InvokeHandler : public engine::Component {
  ENGINE_COMPONENT(InvokeHandler)

 public:
  // A parameterless callback with an identity. Built from a member function and its object, it equals every
  // callback built again from the same pair, and does nothing once that object (a component or scene object)
  // is gone; built from any other callable, it equals only its own copies.
  class Callback {
   public:
    Callback() = default;  // absent
    template <class C>
    Callback(C* target, void (C::*method)()) : identity(MostDerived(target)), methodType(&typeid(method)) {
      static_assert(sizeof(method) <= sizeof(methodBits));
      std::memcpy(methodBits.data(), &method, sizeof(method));
      if (!target) return;
      object = target;
      if constexpr (std::is_base_of_v<engine::Object, C>) life = static_cast<const engine::Object*>(target)->Life();
      call = &CallMember<C>;
    }
    template <class F>
      requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<void, F&>)
    Callback(F f) : callable(std::move(f)), closure(callable ? ++lastClosure : 0) {}

    explicit operator bool() const { return call || callable; }
    void operator()() const {
      if (call) {
        call(*this);
      } else {
        callable();
      }
    }
    friend bool operator==(const Callback& a, const Callback& b);

   private:
    // A member callback keeps its object and method in place instead of a wrapped closure, so that building one
    // (every follower does on every step of the lead) takes nothing from the heap.
    template <class C>
    static void CallMember(const Callback& c) {
      if (c.life && !c.life->alive) return;
      void (C::*method)();
      std::memcpy(&method, c.methodBits.data(), sizeof(method));
      (static_cast<C*>(c.object)->*method)();
    }
    template <class C>
    static const void* MostDerived(C* p) {
      if constexpr (std::is_polymorphic_v<C>) {
        return dynamic_cast<const void*>(p);
      } else {
        return p;
      }
    }

    static inline std::uint64_t lastClosure = 0;
    std::function<void()> callable;              // any other callable
    void (*call)(const Callback&) = nullptr;     // calls the member callback's method
    void* object = nullptr;                      // the member callback's object, as its own class
    std::shared_ptr<engine::detail::Life> life;  // that object's life when it is a component or scene object
    const void* identity = nullptr;              // the object as its most derived class, for equality
    const std::type_info* methodType = nullptr;
    std::array<std::byte, 2 * sizeof(void*)> methodBits{};  // the method pointer
    std::uint64_t closure = 0;                   // the identity of any other callable
  };

  // One scheduled call. Lists hold entries by identity.
  struct Entry : std::enable_shared_from_this<Entry> {
    Callback Action;
    engine::Ref<engine::SceneObject> Instance;  // the owner
    double InvokeTime = 0.0;                    // next due time on the scheduler clock
    int Repeats = 0;                            // runs left of a counted repeating entry
    bool IsRepeating = false;
    bool IsInfinity = false;                    // repeating without end (created with repeats 0)
    double Delay = 0.0;                         // wait before the first run, then the period
    bool UnscaledTime = false;                  // may run while the time scale is 0 or below
    bool Marked = false;                        // waits in the remove list: never runs again

    // Runs once and books what follows; does nothing while time stands still, unless UnscaledTime.
    void Run();
  };
  using EntryList = std::vector<std::shared_ptr<Entry>>;

  // Runs `action` once, `sec` seconds of scheduler time from now; with `sec` <= 0 at once, before returning.
  // An absent action is ignored.
  static void Invoke(Callback action, double sec, engine::Ref<engine::SceneObject> owner, bool unscaledTime = true);
  // Runs `action` every `sec` seconds: `repeats` times when positive, without end when 0, once when negative.
  static void InvokeRepeat(Callback action, double sec, int repeats, engine::Ref<engine::SceneObject> owner,
                           bool unscaledTime = true);
  // Marks every queued entry of this owner with an equal callback; marked entries never run again.
  static void CancelInvoke(const Callback& action, const engine::Ref<engine::SceneObject>& owner);
  // Marks every queued entry of this owner.
  static void CancelInvokes(const engine::Ref<engine::SceneObject>& owner);
  // The queued entries that match, in list order (marked ones included until they are taken out).
  static EntryList GetInvokes(const Callback& action, const engine::Ref<engine::SceneObject>& owner);
  static EntryList GetInvokes(const engine::Ref<engine::SceneObject>& owner);

  // One scheduler pass: DoRemove, DoRun, DoRemove.
  static void OnCycle();
  // Runs every due entry once; marks entries whose owner is gone or being destroyed.
  static void DoRun();
  // Takes the marked entries out of the queue.
  static void DoRemove();
  // The scheduler clock, in seconds.
  static float CurrentTime() { return currentTime; }

  // Advances the clock by the frame's scaled time, then runs a pass.
  void OnFrame() override;

 private:
  // A fresh entry: a spare one when there is one, so that steady re-scheduling takes nothing from the heap.
  static std::shared_ptr<Entry> NewEntry();
  static void Schedule(Callback action, double sec, int repeats, bool isRepeating,
                       engine::Ref<engine::SceneObject> owner, bool unscaledTime);
  // Puts `entry` on the remove list.
  static void Mark(const std::shared_ptr<Entry>& entry);
  // The owner index's bucket for entries whose owner has `id`.
  static std::vector<Entry*>& BucketOf(engine::ObjectId id);
  // Adds a queued entry to the owner index, growing it to twice the queue's length when the queue outgrows it.
  static void Index(Entry& entry);
  static void Unindex(Entry& entry);

  static inline EntryList invokeList;
  static inline EntryList removeList;
  static inline EntryList spareList;  // taken-out entries that nobody else holds
  // The queued entries by their owner's id, each bucket in queue order: a cancel looks at its owner's alone.
  static inline std::vector<std::vector<Entry*>> ownerIndex;
  static inline float currentTime = 0.f;
  static const bool resetRegistered;
};
