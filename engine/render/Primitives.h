#pragma once
// The primitive shapes as meshes, centred on the origin, with front faces wound clockwise and outward normals.
// Sizes: box a 1 m cube; sphere 1 m across; capsule and cylinder 1 m across and 2 m tall along Y;
// plane 1 m square in XZ facing +Y.
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {

// The mesh of a primitive shape; empty for MeshShape::None.
Mesh BuildPrimitive(MeshShape shape);

}  // namespace engine
