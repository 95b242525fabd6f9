#pragma once
// An obstacle that breaks apart the first time a body of a target layer runs into it (solid contact; triggers
// do not count), through the breakable-object kit on its own object, logs "<name> destroyed" and announces it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/UniEvent.h"

namespace engine {
class Breakable;
}

namespace Client::Scripts {

class BaseDestructible : public engine::Component {
  ENGINE_COMPONENT(BaseDestructible)

 public:
  // An obstacle has just broken apart.
  static inline EventSystem::UniEvent<BaseDestructible*> OnDestroyed{"BaseDestructible.OnDestroyed"};

  void Fields(engine::FieldVisitor& v) override { v("_targetLayers", _targetLayers); }
  // Takes the breakable object on its own object, if there is one.
  void OnCreated() override;
  // The breaking rule.
  void OnContact(const engine::Contact& contact) override;
  bool IsDestroyed() const { return _isDestroyed; }

 private:
  engine::LayerMask _targetLayers;
  engine::Ref<engine::Breakable> _crumbleRigid;
  bool _isDestroyed = false;
};

}  // namespace Client::Scripts
