/*
 * Keeps an enabled blocker in the Navigation's list. Both switches change the list before calling
 * ApplyBlockers, so that it works from the new set.
 */
#include "engine/navigation/NavBlocker.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/detail/NavigationImpl.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavBlocker);

NavBlocker::~NavBlocker() {
  if (navigation_) std::erase(navigation_->impl_->blockers, this);
}

NavBox NavBlocker::WorldBox() const {
  const Transform& t = GetTransform();
  const Vec3 scale = t.LossyScale();
  const Quat rotation = t.Rotation();
  // The offset is in local space, so it is scaled before it is rotated. The absolute value keeps
  // edge lengths positive under a mirrored scale: size 2 at scale -3 gives 6.
  return {t.Position() + rotation * (center_ * scale), rotation, glm::abs(size_ * scale), false};
}

void NavBlocker::Fields(FieldVisitor& v) {
  v("center", center_);
  v("size", size_);
}

void NavBlocker::OnEnabled() {
  navigation_ = &GetWorld().Get<Navigation>();
  navigation_->impl_->blockers.push_back(this);
  navigation_->impl_->ApplyBlockers();
}

void NavBlocker::OnDisabled() {
  if (!navigation_) return;
  std::erase(navigation_->impl_->blockers, this);
  navigation_->impl_->ApplyBlockers();
  navigation_ = nullptr;
}

}  // namespace engine
