#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::IsActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->building_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = IsActiveInHierarchy();
  activeSelf_ = active;
  if (IsActiveInHierarchy() != was) PropagateActivation(!was);
}

void SceneObject::PropagateActivation(bool nowActive) {
  // Hooks may add components or children, or flip flags again: re-check at every step.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (IsActiveInHierarchy() != nowActive) return;
    Component& c = *components_[i];
    if (nowActive) {
      world_.Activate(c);
    } else {
      world_.Deactivate(c);
    }
  }
  // Over the children as they were: a hook may move one away, which must not make the walk skip its sibling.
  // Nothing is freed during the walk (destruction waits for the end of the frame). Nested walks push their
  // snapshots above this one and take them off again.
  std::vector<SceneObject*>& walk = world_.activationWalk_;
  const std::size_t from = walk.size();
  for (auto& child : children_) walk.push_back(child.get());
  const std::size_t to = walk.size();
  for (std::size_t i = from; i < to; ++i) {
    SceneObject* child = walk[i];
    if (child->parent_ == this && child->activeSelf_ && !child->building_) child->PropagateActivation(nowActive);
  }
  walk.resize(from);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  bool cycle = false;
  for (SceneObject* p = parent; p && !cycle; p = p->parent_) cycle = p == this;
  const bool foreign = parent && &parent->world_ != &world_;
  ENGINE_ASSERT(!cycle, "SetParent would make an object its own ancestor");
  ENGINE_ASSERT(!foreign, "SetParent to an object of another world");
  if (cycle || foreign) return;  // release builds keep the tree sound
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();
  const bool wasActive = IsActiveInHierarchy();

  auto& from = parent_ ? parent_->children_ : world_.roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : world_.roots_).push_back(std::move(self));
  transform_.Invalidate();

  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1.f);
    transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
  }
  if (IsActiveInHierarchy() != wasActive) PropagateActivation(!wasActive);
  if (parent && parent->IsDestroyRequested()) world_.Destroy(*this);  // it goes with its new parent
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    if (SceneObject* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = this;
  if (IsDestroyRequested()) ref.MarkDestroyRequested();  // it goes with its object
  components_.push_back(std::move(c));
  world_.Register(ref);
  if (IsActiveInHierarchy()) world_.Activate(ref);
  return ref;
}

}  // namespace engine
