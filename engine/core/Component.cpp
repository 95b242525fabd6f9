/*
 * Passes a component's requests to its owner and, through it, to the world, which runs routines
 * and hooks; these calls need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation or on an inactive object only the flag changes; created_ is tested first
  // because owner_ is null until the component is attached.
  if (!created_ || !owner_->IsActiveInHierarchy()) return;
  if (enabled) {
    GetWorld().Activate(*this);
  } else {
    GetWorld().Deactivate(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && created_ && !IsDestroyRequested() && owner_->IsActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { GetWorld().StopRoutine(id); }

void Component::StopAllRoutines() { GetWorld().StopRoutinesOf(*this); }

}  // namespace engine
