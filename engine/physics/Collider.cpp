/*
 * Passes changes of a collider on to the physics simulation. Enabling adds it and disabling
 * removes it; in between, a new centre asks for a reshape, while switching trigger or query-only
 * takes it out and adds it again. With no record, the setters only store the value.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Readd();
}

void Collider::SetQueryOnly(bool queryOnly) {
  if (isQueryOnly_ == queryOnly) return;
  isQueryOnly_ = queryOnly;
  Readd();
}

// Callers change the flag first, so that Add sees the new kind.
void Collider::Readd() {
  if (!rec_) return;
  physics_detail::Simulation& sim = GetWorld().Get<Physics>().Sim();
  sim.Remove(*this);
  sim.Add(*this);
}

RigidBody* Collider::AttachedBody() const { return rec_ && rec_->body ? rec_->body->body : nullptr; }

void Collider::Fields(FieldVisitor& v) {
  v("center", center_, {-1000, 1000});
  v("isTrigger", isTrigger_);
  v("isQueryOnly", isQueryOnly_);
}

void Collider::OnEnabled() { GetWorld().Get<Physics>().Sim().Add(*this); }

void Collider::OnDisabled() { GetWorld().Get<Physics>().Sim().Remove(*this); }

void Collider::ShapeChanged() {
  if (rec_) GetWorld().Get<Physics>().Sim().Reshape(*this);
}

}  // namespace engine
