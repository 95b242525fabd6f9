/*
 * Registers Label as a component; its accessors are inline in the header.
 */
#include "engine/ui/Label.h"

#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Label);

}  // namespace engine
