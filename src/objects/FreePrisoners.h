#pragma once
// A prisoner cell. A cell without a trap opens when the living lead walks into its trigger volume, once; a cell
// with a trap opens whenever that trap fires while at least two free, living prisoners are in the level. Opening
// releases its prisoners, except those locked in, and opens its door (the bars): the bars move then and only then.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Client::Scripts {

class BaseDoor;
class BasePlayer;
class BaseTrap;

class FreePrisoners : public engine::Component {
  ENGINE_COMPONENT(FreePrisoners)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Listens to every trap's firing.
  void OnCreated() override;
  // The contact rule.
  void OnTriggerBegin(engine::Collider& other) override;
  bool IsActivated() const { return _isActivated; }
  // The trap that opens the cell; null for a cell opened by the lead's touch.
  BaseTrap* Trap() const { return _trap.Get(); }

 private:
  void OnTrapActivated(BaseTrap* trap);
  void Activate();

  engine::LayerMask _targetLayers;
  std::vector<engine::Ref<BasePlayer>> _players;
  engine::Ref<BaseTrap> _trap;
  engine::Ref<BaseDoor> _door;  // may be absent
  bool _isActivated = false;
};

}  // namespace Client::Scripts
