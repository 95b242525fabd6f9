#pragma once
// A door: a trigger volume that keeps the tags of the target colliders inside it, asks its subclass to open when
// one enters and to close once the set is empty again. The set holds tags, not colliders: a collider leaving
// takes its tag out even while another collider with that tag is still inside.
#include <set>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Client::Scripts {

class BaseDoor : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerBegin(engine::Collider& other) override { OnEnter(&other); }
  void OnTriggerEnd(engine::Collider& other) override { OnExit(&other); }

  // The collider exists and its object is on a target layer.
  bool IsTarget(const engine::Collider* c) const;
  bool CanClose() const { return _insideTrigger.empty(); }
  bool IsOpened() const { return isOpened; }

  // The enter rule: a target's tag goes into the set, and a closed door opens.
  virtual void OnEnter(engine::Collider* c);
  // The exit rule: a target's tag leaves the set, and an open door with an empty set closes.
  virtual void OnExit(engine::Collider* c);
  // Opens a shut door on another object's behalf (a cell letting its prisoners out), whatever its volume holds.
  void ForceOpen();

 protected:
  virtual void Open() = 0;
  virtual void Close() = 0;

 private:
  engine::LayerMask _targetLayers;
  std::set<std::string> _insideTrigger;
  bool isOpened = false;  // open or opening
};

}  // namespace Client::Scripts
