#pragma once
// Collision volumes on scene objects. A collider is solid or a trigger; it belongs to the nearest enabled rigid
// body on its object or an ancestor and moves with it, and without one it is static and follows its transform at
// every physics step. A query-only collider is there for ray queries alone: it follows its transform on its own
// and touches, pushes and triggers nothing. Its enable switch (and its object's activation) adds it to the world
// and removes it. Which body it belongs to is settled when it or a body above it is enabled or disabled;
// re-parenting alone does not move it to another body.
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A collider's volume at world scale, centred on the origin.
struct BoxShape {
  Vec3 halfExtents;
};
struct SphereShape {
  float radius;
};
// Upright along Y; `height` is the whole length, caps included.
struct CapsuleShape {
  float radius;
  float height;
};
// Triangles as three indices into the vertices each, every index in range.
struct TriangleMeshShape {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
};
// std::monostate: nothing to collide with.
using ColliderShape = std::variant<std::monostate, BoxShape, SphereShape, CapsuleShape, TriangleMeshShape>;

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
  // Met by ray queries (as a trigger when it is one) and by nothing in the simulation; never joins a rigid body.
  bool IsQueryOnly() const { return isQueryOnly_; }
  void SetQueryOnly(bool queryOnly);
  // The rigid body this collider moves with; null when it is static or not in the world.
  RigidBody* AttachedBody() const;
  // The volume at world scale `scale`.
  virtual ColliderShape Shape(const Vec3& scale) const = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  Collider() = default;
  // Rebuilds the volume after a change of its dimensions.
  void ShapeChanged();

 private:
  friend class physics_detail::Simulation;
  // Whether the volume may join a rigid body; one that cannot stays on its own as a static collider.
  bool JoinsBodies() const { return !isQueryOnly_ && ShapeJoinsBodies(); }
  virtual bool ShapeJoinsBodies() const { return true; }
  // Takes the collider out of the world and puts it back, as a change of its kind needs.
  void Readd();

  Vec3 center_{0.f};
  bool isTrigger_ = false;
  bool isQueryOnly_ = false;
  physics_detail::ColliderRec* rec_ = nullptr;
};

}  // namespace engine
