/*
 * Registers the door piece component, whose data and fields are in the header.
 */
#include "src/objects/AutomaticDoorPart.h"

#include "engine/content/Registry.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(AutomaticDoorPart);

}  // namespace Client::Scripts
