#pragma once
// Draws the live particles as quads facing the camera, all in one call, after the meshes: tested against the depth
// of the scene but not writing it, blended over what lies behind. Nothing is sent to the GPU while none is alive.
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/particles/Particles.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshPass.h"

namespace engine {

class ParticlePass {
 public:
  // Compiles the shader and makes the buffers for a full pool.
  Status Init();
  // Returns how many particles it drew.
  int Draw(const View& view, std::span<const Particle> particles);

 private:
  struct Vertex {
    Vec3 position;
    Vec4 color;
    Vec2 corner;  // -1..1 across the quad
    float shape;  // a ParticleShape
  };

  gl::Program program_;
  GLint viewProjection_ = -1;
  gl::VertexArray vao_;
  gl::Buffer vertices_, indices_;
  std::vector<Vertex> staging_;  // sized for a full pool once, so a frame allocates nothing
};

}  // namespace engine
