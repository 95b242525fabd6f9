#pragma once
// Draws the 3D part of a frame: opaque meshes, then blob shadows, then transparent meshes and ground rings back to
// front. Lit by one directional light and a sky/ground ambient.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"

namespace engine {

// Where the frame is seen from.
struct View {
  Mat4 view{1.f};
  Mat4 projection{1.f};
};

// One thing to draw. Decals are flat discs on the ground: their model matrix maps the unit disc (radius 1 in XZ).
struct DrawItem {
  enum class Kind { Mesh, Shadow, Ring };
  Kind kind = Kind::Mesh;
  GpuMesh* mesh = nullptr;  // Kind::Mesh only
  Mat4 model{1.f};
  Vec4 color{1.f};
  Vec3 emission{0.f};
  float inner = 0.f;  // Kind::Ring: the hole's radius as a fraction of the outer one
  float depth = 0.f;  // distance along the view direction, for sorting
};

class MeshPass {
 public:
  // Compiles the shaders and uploads the primitives.
  Status Init();
  GpuMesh& Primitive(MeshShape shape) { return primitives_[static_cast<std::size_t>(shape)]; }

  // Draws everything; sorts `blended` (transparent meshes and rings) back to front in place.
  void Draw(const View& view, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& shadows,
            std::vector<DrawItem>& blended);

 private:
  void Use(DrawItem::Kind kind, const Mat4& viewProjection);
  void DrawOne(const DrawItem& item);

  gl::Program lit_, decal_;
  struct LitUniforms {
    GLint viewProjection, model, normalMatrix, color, emission;
  } litU_{};
  struct DecalUniforms {
    GLint viewProjection, model, color, inner, ring;
  } decalU_{};
  std::array<GpuMesh, 6> primitives_;  // by MeshShape
  GpuMesh disc_;                       // the decals' quad
  bool litInUse_ = false;
};

}  // namespace engine
