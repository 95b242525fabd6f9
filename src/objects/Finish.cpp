#include "src/objects/Finish.h"

#include "engine/content/Registry.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(Finish);

}  // namespace Client::Scripts
