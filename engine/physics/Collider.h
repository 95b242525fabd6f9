#pragma once
// Collision volumes on scene objects. A collider is solid or a trigger; it belongs to the nearest enabled rigid
// body on its object or an ancestor and moves with it, and without one it is static and follows its transform at
// every physics step. Its enable switch (and its object's activation) adds it to the world and removes it. Which
// body it belongs to is settled when it or a body above it is enabled or disabled; re-parenting alone does not
// move it to another body.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class RigidBody;
namespace physics_detail {
struct ColliderRec;
class Simulation;
}  // namespace physics_detail

class Collider : public Component {
  ENGINE_COMPONENT(Collider)

 public:
  // Offset of the volume's centre in the object's local space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  // A trigger reports overlaps and pushes nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The rigid body this collider moves with; null when it is static or not in the world.
  RigidBody* AttachedBody() const;

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  Collider() = default;
  // Rebuilds the volume after a change of its dimensions.
  void ShapeChanged();

 private:
  friend class physics_detail::Simulation;
  // The volume at world scale `scale`, centred on the origin; null when there is nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
  // Whether the volume may join a rigid body; one that cannot stays on its own as a static collider.
  virtual bool JoinsBodies() const { return true; }

  Vec3 center_{0.f};
  bool isTrigger_ = false;
  physics_detail::ColliderRec* rec_ = nullptr;
};

}  // namespace engine
