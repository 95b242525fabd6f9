#pragma once
// A component: behaviour attached to one scene object, called by the world at fixed moments.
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
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and created.
  bool IsActiveAndEnabled() const;

  // Editor-set fields, by their own names (see FieldVisitor).
  virtual void Fields(FieldVisitor&) {}

  // Hooks, empty by default.
  virtual void OnCreated() {}            // once, at the object's first activation
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}         // before the first every-frame hook
  virtual void OnFrame() {}              // every frame
  virtual void OnLateFrame() {}          // every frame, after routines, tweens, agents and animators
  virtual void OnPhysicsStep() {}        // before every physics step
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
  std::size_t slot_ = 0;  // index in the world's creation-ordered list
};

}  // namespace engine
