#include "src/objects/Finish.h"

#include "engine/content/Content.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(Finish);

}  // namespace Client::Scripts
