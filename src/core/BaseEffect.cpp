/*
 * Times an effect's return to the pool.
 */
#include "src/core/BaseEffect.h"

#include "engine/content/Registry.h"
#include "src/core/InvokeHandler.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(BaseEffect);

void BaseEffect::PrepareAfterPool() {
  // Must precede Invoke, since it marks every queued call of this object.
  InvokeHandler::CancelInvokes(&Owner());
  InvokeHandler::Invoke({static_cast<BaseEntity*>(this), &BaseEntity::MoveToPool}, _killIn, &Owner(), true);
}

}  // namespace Client::Scripts
