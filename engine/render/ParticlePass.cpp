/*
 * Expands each particle into four world-space vertices on the CPU and draws them with one indexed
 * call. Init must succeed first: it builds the program, the fixed index list and room for
 * Particles::kCapacity quads, the most that Draw can take. Draw fills staging_ from the start,
 * uploads only the used part, and leaves depth writes and culling switched on for whatever is
 * drawn next.
 */
#include "engine/render/ParticlePass.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;

// Positions arrive in world space, so there is no model matrix. The shape travels as a float, and
// adding 0.5 before truncating rounds it: 0.999 still becomes 1.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
flat out int vShape;
void main() {
  vColor = aColor;
  vCorner = aCorner;
  vShape = int(aShape + 0.5);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A disc soft towards its rim, or a hard square.
const char* kFragment = R"(
in vec4 vColor;
in vec2 vCorner;
flat in int vShape;
out vec4 outColor;
void main() {
  float a = 1.0;
  if (vShape == 0) {
    float d = length(vCorner);
    if (d > 1.0) discard;
    a = 1.0 - smoothstep(0.45, 1.0, d);
  }
  outColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The order must suit the index pattern in Init. At a range of -1..1 the unit circle touches the
// quad's edges, so a disc fills it and loses only the corners.
constexpr Vec2 kCorners[kVerticesPerQuad] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};

}  // namespace

Status ParticlePass::Init() {
  auto program = gl::Program::Build(kVertex, kFragment);
  if (!program) return program.GetStatus();
  program_ = std::move(*program);
  viewProjection_ = program_.Uniform("uViewProjection");

  std::vector<std::uint32_t> quads;
  quads.reserve(Particles::kCapacity * kIndicesPerQuad);
  for (std::uint32_t q = 0; q < Particles::kCapacity; ++q) {
    const std::uint32_t v = q * kVerticesPerQuad;
    // Two triangles share the diagonal from the first corner to the third; quad 1 gets 4, 5, 6 and
    // 4, 6, 7.
    quads.insert(quads.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  staging_.resize(Particles::kCapacity * kVerticesPerQuad);

  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(std::uint32_t)), quads.data(),
               GL_STATIC_DRAW);
  const struct {
    GLint size;
    std::size_t offset;
  } attributes[] = {{3, offsetof(Vertex, position)},
                    {4, offsetof(Vertex, color)},
                    {2, offsetof(Vertex, corner)},
                    {1, offsetof(Vertex, shape)}};
  // The index i is also the shader's layout location, so the table must keep the order declared in
  // kVertex.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
  return {};
}

int ParticlePass::Draw(const View& view, std::span<const Particle> particles) {
  if (particles.empty() || !program_) return 0;
  // The camera's right and up axes in the world: the rows of the view's rotation.
  const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  Vertex* out = staging_.data();
  for (const Particle& p : particles) {
    const float half = 0.5f * p.Size();
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    // A square turning about its own axis too, so that a flake flutters as it spins.
    const float flip = p.shape == ParticleShape::Square ? std::abs(std::cos(1.7f * p.angle)) : 1.f;
    // The two half-axes of the quad, turned by the angle. At angle 0 and size 2, u is right and w
    // is up, so corner (1, 1) lands at position + right + up. Only u is scaled by flip, which
    // narrows a square to a line when 1.7 * angle reaches a quarter turn.
    const Vec3 u = (right * c + up * s) * half * flip, w = (up * c - right * s) * half;
    const Vec4 color = p.Color();
    const float shape = static_cast<float>(p.shape);
    for (const Vec2& k : kCorners) *out++ = {p.position + u * k.x + w * k.y, color, k, shape};
  }
  const auto count = static_cast<GLsizei>(particles.size());

  glUseProgram(program_.Id());
  const Mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(vao_.Get());
  // The vertex array brings its index buffer along but not the GL_ARRAY_BUFFER binding, which the
  // upload below needs.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>((out - staging_.data()) * sizeof(Vertex)),
                  staging_.data());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // The corners run counter-clockwise in the right-up plane, while MeshPass declares clockwise
  // faces to be the front.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where
  // GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, count * kIndicesPerQuad, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return static_cast<int>(count);
}

}  // namespace engine
