// Content registration of the graphics components.
#include "engine/content/Registry.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleMarker.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter);
ENGINE_REGISTER_COMPONENT(MeshRenderer);
ENGINE_REGISTER_COMPONENT(ParticleMarker);

}  // namespace engine
