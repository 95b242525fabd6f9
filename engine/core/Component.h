#pragma once
// A component: behaviour attached to one scene object, called by the world at fixed moments.
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Contact;

// Declares the class name a component registers and is found under in content.
#define ENGINE_COMPONENT(Name)                          \
 public:                                                \
  static constexpr const char* kTypeName = #Name;       \
  std::string_view TypeName() const override { return kTypeName; }

class Component : public Object {
 public:
  static constexpr const char* kTypeName = "Component";
  virtual std::string_view TypeName() const { return kTypeName; }
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  // Whether it has been added to an object (Owner is valid only then).
  bool IsAttached() const { return owner_ != nullptr; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, created, and not being destroyed.
  bool IsActiveAndEnabled() const;

  // Editor-set fields, by their own names (see FieldVisitor).
  virtual void Fields(FieldVisitor&) {}

  // Hooks, empty by default.
  virtual void OnCreated() {}            // once, at the object's first activation
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}         // before the first every-frame hook
  // Every frame; the late one after routines, tweens, agents and animators; before every physics step. Left
  // empty, each notes so at its first call, and the world stops calling it.
  virtual void OnFrame() { emptyHooks_ |= kFrameHook; }
  virtual void OnLateFrame() { emptyHooks_ |= kLateFrameHook; }
  virtual void OnPhysicsStep() { emptyHooks_ |= kPhysicsStepHook; }
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnTriggerEnd(Collider&) {}
  virtual void OnContact(const Contact&) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppQuit() {}
  virtual void OnDestroyed() {}          // at the end of the frame of destruction, if created

  // Runs `routine` to its first wait now; it then resumes once per frame when due.
  RoutineId StartRoutine(Routine routine);
  // Stops a routine of this component; unknown or finished ids are ignored.
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool hooksOn_ = false;  // OnEnabled ran without a matching OnDisabled
  static constexpr std::uint8_t kFrameHook = 1, kLateFrameHook = 2, kPhysicsStepHook = 4, kAllHooks = 7;
  std::uint8_t emptyHooks_ = 0;  // repeating hooks found not overridden
  // The repeating hooks the world does not call now: the empty ones, or all before the start and while disabled.
  std::uint8_t IdleHooks() const { return started_ && hooksOn_ ? emptyHooks_ : kAllHooks; }
  std::size_t slot_ = 0;  // index in the world's creation-ordered list
};

}  // namespace engine
