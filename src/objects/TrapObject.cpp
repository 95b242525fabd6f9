/*
 * Registers the component; its fields are defined inline in the header.
 */
#include "src/objects/TrapObject.h"

#include "engine/content/Registry.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(TrapObject);

}  // namespace Client::Scripts
