#pragma once
// The exit of a level, in front of its escape vehicle. The level finds it on load and aims its finish camera at
// it. The first living lead who can finish and enters its trigger volume while the level is still going on wins
// it: the game is over and GameManager::OnFinish sends the free prisoners to the vehicle.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Client::Scripts {

class BaseTransport;

class Finish : public engine::Component {
  ENGINE_COMPONENT(Finish)

 public:
  void Fields(engine::FieldVisitor& v) override { v("_targetLayers", _targetLayers); }
  // Takes the first active vehicle under the finish's parent (the exit object), depth first.
  void OnCreated() override;
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  engine::LayerMask _targetLayers;
  bool _isActivated = false;
  engine::Ref<BaseTransport> _transport;
};

}  // namespace Client::Scripts
