/*
 * Pools the whole scene object, not just this component.
 */
#include "src/core/BaseEntity.h"

#include "src/core/Pool.h"

namespace Client::Scripts {

void BaseEntity::MoveToPool() { Pool::Take(&Owner()); }

}  // namespace Client::Scripts
