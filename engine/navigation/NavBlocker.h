#pragma once
// A switchable block of the navigation mesh: a box on its object's axes. Navigation data gathered from a scene
// that holds it (GatherNavInput) keeps the walkable ground under the box, widened by the agents' radius, as
// polygons of their own. While the blocker is enabled those polygons are shut: no path is planned over them, no
// agent steps or is placed onto them, and agents whose path crosses them plan it again. Disabled, the ground is
// open like any other, and agents whose last path fell short of their destination plan again to it. It shuts the
// ground under it where it stands when it is switched or when data comes in, so it belongs on an object that
// stays where the data was built.
#include "engine/core/Component.h"
#include "engine/navigation/NavData.h"

namespace engine {

class Navigation;

class NavBlocker final : public Component {
  ENGINE_COMPONENT(NavBlocker)

 public:
  ~NavBlocker() override;

  // Offset of the box's centre in the object's local space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center) { center_ = center; }
  // Full edge lengths in local units; they scale with the object's world scale.
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size) { size_ = size; }
  // The box in world space.
  NavBox WorldBox() const;

  void Fields(FieldVisitor& v) override;
  void OnEnabled() override;   // shuts the ground under it
  void OnDisabled() override;  // opens it, unless another enabled blocker stands there too

 private:
  friend class Navigation;
  Vec3 center_{0.f};
  Vec3 size_{1.f};
  Navigation* navigation_ = nullptr;  // set while enabled
};

}  // namespace engine
