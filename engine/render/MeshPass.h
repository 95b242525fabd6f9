#pragma once
// Draws the 3D part of a frame: opaque meshes, then blob shadows, then transparent meshes and ground rings back to
// front. Lit by one sun (a directional light) and an ambient that blends a sky colour above into a ground colour
// below by the surface's facing; hazy surfaces (the ground around the map) fade into the fog colour with their
// distance from the eye. Materials' patterns are painted in the same pass.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"

namespace engine {

// Where the frame is seen from, and when (patterns that move use the time).
struct View {
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 eye{0.f};
  float time = 0.f;
};

// Distance haze: a surface is all its own colour up to `start` metres from the eye and all `color` from `end` on.
struct Fog {
  Vec3 color{0.f};
  float start = 0.f, end = 1.f;
};

// One thing to draw. Decals are flat discs on the ground: their model matrix maps the unit disc (radius 1 in XZ).
struct DrawItem {
  enum class Kind { Mesh, Shadow, Ring };
  Kind kind = Kind::Mesh;
  GpuMesh* mesh = nullptr;  // Kind::Mesh only
  Mat4 model{1.f};
  Vec4 color{1.f};
  Vec3 emission{0.f};
  SurfacePattern pattern = SurfacePattern::Plain;  // Kind::Mesh only
  bool hazy = false;                               // Kind::Mesh only: fades with distance (plain only)
  float inner = 0.f;  // Kind::Ring: the hole's radius as a fraction of the outer one
  float depth = 0.f;  // distance along the view direction, for sorting
  float reach = 0.f;  // Kind::Mesh: how far the mesh reaches from its origin in the world, for culling
};

class MeshPass {
 public:
  // Compiles the shaders and uploads the primitives.
  Status Init();
  GpuMesh& Primitive(MeshShape shape) { return primitives_[static_cast<std::size_t>(shape)]; }
  // A flat ring facing up with a hole of radius 1 about its centre, reaching 64 times as far.
  GpuMesh& Ring() { return ring_; }
  // The colour the lit shader gives an unpatterned surface of `albedo` facing up, before haze.
  static Vec3 LitFacingUp(Vec3 albedo);

  // Draws everything: `backdrop` first, under all else whatever its depth (the ground around the map), then the
  // rest; sorts `blended` (transparent meshes and rings) back to front in place.
  void Draw(const View& view, const Fog& fog, const DrawItem& backdrop, const std::vector<DrawItem>& opaque,
            const std::vector<DrawItem>& shadows, std::vector<DrawItem>& blended);

 private:
  struct LitUniforms {
    GLint viewProjection, model, normalMatrix, color, emission, eye, time, fogColor, fog, toSun, sun, sky, ground;
  };
  struct Lit {
    gl::Program program;
    LitUniforms u{};
  };
  static constexpr std::size_t kHazy = std::size(EnumNames<SurfacePattern>::names);  // the plain hazy program
  const Lit& LitFor(const DrawItem& item) const {
    return lit_[item.hazy ? kHazy : static_cast<std::size_t>(item.pattern)];
  }
  void Use(const DrawItem& item);
  void SetScene(const View& view, const Fog& fog);
  void DrawOne(const DrawItem& item);

  std::array<Lit, kHazy + 1> lit_;  // by pattern, then the hazy one
  gl::Program decal_;
  struct DecalUniforms {
    GLint viewProjection, model, color, inner, ring;
  } decalU_{};
  std::array<GpuMesh, 6> primitives_;  // by MeshShape
  GpuMesh disc_;                       // the decals' quad
  GpuMesh ring_;
  GLuint inUse_ = 0;  // the program bound last
};

}  // namespace engine
