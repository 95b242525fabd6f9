#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Primitives.h"

namespace engine {

namespace {

// Compiled once per pattern (PATTERN, defined before both stages), so that a plain surface pays for no pattern: a
// software renderer runs every branch of a shader. The light is worked out per vertex, which is exact on the flat
// faces that make up most of a level, and so is the lit albedo wherever a pattern only scales it: a software
// renderer's cost goes with the pixels and with the work and values passed to each. HAZY, defined for the ground
// alone, fades it into the fog with distance; the map itself stays nearer than the haze starts.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
#if PATTERN == 3
out vec3 vLight;  // what multiplies the painted albedo
#else
out vec3 vLit;  // the lit albedo: the whole colour when plain, the colour a pattern scales otherwise
#endif
#ifdef HAZY
out vec3 vWorld;
#endif
#if PATTERN == 1
out vec2 vFloor;  // metres across the floor
#elif PATTERN == 2
out vec3 vWall;  // metres from the foot, metres from the top, 1 on a face looking up
out vec3 vCap;   // the lit colour of the top and of the lip below it
#elif PATTERN == 3
out vec4 vMarking;  // metres from the marking's centre, then half its size
#elif PATTERN == 4
out vec2 vWires;  // the two diagonals, in wire spacings
#endif
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 scale = vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
  // As MeshPass::LitFacingUp.
  vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5) + uSun * max(dot(n, uToSun), 0.0);
#if PATTERN == 0
  vLit = uColor.rgb * light + uEmission;
#elif PATTERN == 3
  vLight = light;
#else
  vLit = uColor.rgb * light;
#endif
#ifdef HAZY
  vWorld = world.xyz;
#endif
#if PATTERN == 1
  vFloor = world.xz;
#elif PATTERN == 2
  vWall = vec3((aPosition.y + 0.5) * scale.y, (0.5 - aPosition.y) * scale.y, n.y > 0.5 ? 1.0 : 0.0);
  vCap = min(uColor.rgb * (n.y > 0.5 ? 1.4 : 1.35), 1.0) * light;
#elif PATTERN == 3
  vMarking = vec4(aPosition.xz * scale.xz, 0.5 * scale.xz);
#elif PATTERN == 4
  float along = abs(n.x) > abs(n.z) ? world.z : world.x;
  vWires = vec2(along + world.y, along - world.y) / 0.22;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Patterns are drawn with soft edges a pixel wide (fwidth), so that they stay smooth at any distance.
const char* kLitFragment = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uFogColor;
uniform vec2 uFog;
#if PATTERN == 3
in vec3 vLight;
#else
in vec3 vLit;
#endif
#ifdef HAZY
in vec3 vWorld;
#endif
#if PATTERN == 1
in vec2 vFloor;
#elif PATTERN == 2
in vec3 vWall;
in vec3 vCap;
#elif PATTERN == 3
in vec4 vMarking;
#elif PATTERN == 4
in vec2 vWires;
#endif
out vec4 outColor;

// Hermite smoothing of `t` clamped to 0..1: smoothstep over an edge already mapped onto 0..1.
float Smooth(float t) { return t * t * (3.0 - 2.0 * t); }

// 1 on lines of half-width `w` around every integer of either coordinate of `x`, 0 away from them. Smoothing is
// monotonic, so the nearer line is picked before it is smoothed, once.
float Grid(vec2 x, float w) {
  vec2 t = clamp((w - abs(fract(x + 0.5) - 0.5)) * (0.5 / fwidth(x)) + 0.5, 0.0, 1.0);
  return Smooth(max(t.x, t.y));
}

// A tone between 0 and 1 that looks random from cell to cell, without a sine, which costs a software renderer dear.
float Hash(vec2 cell) { return fract(52.9829189 * fract(dot(cell, vec2(0.06711056, 0.00583715)))); }

#if PATTERN == 1
// Square tiles a metre wide, grey grout between them and a slight tone of their own each: what scales the albedo.
float Tiles() {
  float tone = 0.94 + 0.08 * Hash(floor(vFloor));
  return mix(tone, 0.62, Grid(vFloor, 0.025));
}
#elif PATTERN == 2
// A box standing on the floor: its top and a lip below it lighter, a band at its foot darker, a groove above it.
vec3 Wall() {
  if (vWall.z > 0.5) return vCap;
  float fromFoot = vWall.x;
  float fromTop = vWall.y;
  vec3 t = clamp(vec3(0.14 - fromTop, 0.4 - fromFoot, 0.02 - abs(fromFoot - 0.42)) * (0.5 / fwidth(fromFoot)) + 0.5,
                 0.0, 1.0);
  vec3 cbg = t * t * (3.0 - 2.0 * t);  // cap, band, groove
  return mix(vLit * mix(1.0 - 0.34 * cbg.y, 0.5, cbg.z), vCap, cbg.x);
}
#elif PATTERN == 3
// Arrows pointing along +Z that drift that way, inside a painted frame; returns how much paint covers the point.
float Chevrons() {
  vec2 m = vMarking.xy;
  vec2 rim = vMarking.zw;
  float s = (m.y + 0.7 * abs(m.x)) / 0.9 - uTime * 0.8;
  float aa = fwidth(s);
  float stripe = smoothstep(0.5 - aa, 0.5 + aa, fract(s)) * (1.0 - smoothstep(0.95 - aa, 0.95 + aa, fract(s)));
  vec2 edge = rim - abs(m);
  float ea = fwidth(m.x) + fwidth(m.y);
  float frame = 1.0 - smoothstep(0.1 - ea, 0.1 + ea, min(edge.x, edge.y));
  return max(stripe, frame);
}
#endif

void main() {
  float alpha = uColor.a;
#if PATTERN == 0
  vec3 lit = vLit;
#elif PATTERN == 1
  vec3 lit = vLit * Tiles() + uEmission;
#elif PATTERN == 2
  vec3 lit = Wall() + uEmission;
#elif PATTERN == 3
  float paint = Chevrons();
  vec4 base = mix(uColor, vec4(1.0, 0.93, 0.35, 1.0), paint);
  vec3 lit = base.rgb * vLight + uEmission + paint * vec3(0.45, 0.4, 0.1);
  alpha = base.a;
#elif PATTERN == 4
  // Wires in two diagonals across the fence's face.
  vec3 lit = vLit + uEmission;
  alpha *= mix(0.12, 1.0, Grid(vWires, 0.1));
#endif
#ifdef HAZY
  lit = mix(lit, uFogColor, smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)));
#endif
  outColor = vec4(lit, alpha);
}
)";

const char* kDecalVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xz;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// A soft dark disc, or a ring between `uInner` and the rim, both with soft edges.
const char* kDecalFragment = R"(
in vec2 vLocal;
uniform vec4 uColor;
uniform float uInner;
uniform bool uRing;
out vec4 outColor;
void main() {
  float d = length(vLocal);
  if (d > 1.0) discard;
  float a = uRing ? smoothstep(uInner - 0.08, uInner, d) * (1.0 - smoothstep(0.92, 1.0, d))
                  : 1.0 - smoothstep(0.3, 1.0, d);
  outColor = vec4(uColor.rgb, uColor.a * a);
}
)";

// The sun stands high behind the viewer's left shoulder; the sky is a cool grey, the ground bounces a warm one.
struct Light {
  Vec3 toSun, sun, sky, ground;
};
const Light kLight{glm::normalize(Vec3(-0.35f, 1.f, -0.45f)), Vec3(0.72f, 0.68f, 0.6f), Vec3(0.52f, 0.56f, 0.64f),
                   Vec3(0.34f, 0.32f, 0.29f)};

constexpr int kRingSegments = 48;
constexpr float kRingReach = 64.f;  // the ring's outer radius as a multiple of its hole's

// A flat ring about the origin with a hole of radius 1, facing up.
Mesh BuildRing() {
  Mesh m;
  for (int j = 0; j < kRingSegments; ++j) {
    const float a = 2.f * std::numbers::pi_v<float> * j / kRingSegments;
    const Vec3 out(std::sin(a), 0.f, std::cos(a));
    m.vertices.insert(m.vertices.end(), {out, out * kRingReach});
  }
  m.normals.assign(m.vertices.size(), kUp);
  for (int j = 0; j < kRingSegments; ++j) {
    const auto i = static_cast<std::uint32_t>(2 * j), k = static_cast<std::uint32_t>(2 * ((j + 1) % kRingSegments));
    // Outwards, then on clockwise seen from above: a front face.
    m.triangles.insert(m.triangles.end(), {i, i + 1, k + 1, i, k + 1, k});
  }
  return m;
}

}  // namespace

Vec3 MeshPass::LitFacingUp(Vec3 albedo) { return albedo * (kLight.sky + kLight.sun * std::max(kLight.toSun.y, 0.f)); }

Status MeshPass::Init() {
  for (std::size_t i = 0; i < lit_.size(); ++i) {
    const bool hazy = i == kHazy;
    const std::string defines =
        "#define PATTERN " + std::to_string(hazy ? 0 : i) + "\n" + (hazy ? "#define HAZY\n" : "");
    const std::string vertex = defines + kLitVertex, fragment = defines + kLitFragment;
    auto lit = gl::Program::Build(vertex.c_str(), fragment.c_str());
    if (!lit) return lit.GetStatus();
    Lit& l = lit_[i];
    l.program = std::move(*lit);
    const gl::Program& p = l.program;
    l.u = {p.Uniform("uViewProjection"), p.Uniform("uModel"), p.Uniform("uNormalMatrix"), p.Uniform("uColor"),
           p.Uniform("uEmission"),       p.Uniform("uEye"),   p.Uniform("uTime"),         p.Uniform("uFogColor"),
           p.Uniform("uFog"),            p.Uniform("uToSun"), p.Uniform("uSun"),          p.Uniform("uSky"),
           p.Uniform("uGround")};
  }
  auto decal = gl::Program::Build(kDecalVertex, kDecalFragment);
  if (!decal) return decal.GetStatus();
  decal_ = std::move(*decal);
  decalU_ = {decal_.Uniform("uViewProjection"), decal_.Uniform("uModel"), decal_.Uniform("uColor"),
             decal_.Uniform("uInner"), decal_.Uniform("uRing")};
  for (MeshShape s : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Plane})
    Primitive(s).Upload(BuildPrimitive(s));
  Mesh disc = BuildPrimitive(MeshShape::Plane);
  for (Vec3& v : disc.vertices) v *= 2.f;
  disc_.Upload(disc);
  ring_.Upload(BuildRing());
  return {};
}

void MeshPass::Use(const DrawItem& item) {
  const GLuint program = item.kind == DrawItem::Kind::Mesh ? LitFor(item).program.Id() : decal_.Id();
  if (program == inUse_) return;
  inUse_ = program;
  glUseProgram(program);
}

void MeshPass::DrawOne(const DrawItem& item) {
  if (item.kind == DrawItem::Kind::Mesh) {
    const LitUniforms& u = LitFor(item).u;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(u.color, 1, glm::value_ptr(item.color));
    glUniform3fv(u.emission, 1, glm::value_ptr(item.emission));
    item.mesh->Draw();
  } else {
    glUniformMatrix4fv(decalU_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4fv(decalU_.color, 1, glm::value_ptr(item.color));
    glUniform1f(decalU_.inner, item.inner);
    glUniform1i(decalU_.ring, item.kind == DrawItem::Kind::Ring);
    disc_.Draw();
  }
}

void MeshPass::SetScene(const View& view, const Fog& fog) {
  const Mat4 viewProjection = view.projection * view.view;
  // Each program keeps its uniforms while another is in use.
  for (const Lit& l : lit_) {
    glUseProgram(l.program.Id());
    glUniformMatrix4fv(l.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(l.u.eye, 1, glm::value_ptr(view.eye));
    glUniform1f(l.u.time, view.time);
    glUniform3fv(l.u.fogColor, 1, glm::value_ptr(fog.color));
    glUniform2f(l.u.fog, fog.start, fog.end);
    glUniform3fv(l.u.toSun, 1, glm::value_ptr(kLight.toSun));
    glUniform3fv(l.u.sun, 1, glm::value_ptr(kLight.sun));
    glUniform3fv(l.u.sky, 1, glm::value_ptr(kLight.sky));
    glUniform3fv(l.u.ground, 1, glm::value_ptr(kLight.ground));
  }
  glUseProgram(decal_.Id());
  glUniformMatrix4fv(decalU_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  inUse_ = decal_.Id();
}

void MeshPass::Draw(const View& view, const Fog& fog, const DrawItem& backdrop, const std::vector<DrawItem>& opaque,
                    const std::vector<DrawItem>& shadows, std::vector<DrawItem>& blended) {
  SetScene(view, fog);
  // Painted over the clear colour without touching depth: cheaper on a software renderer than testing every
  // pixel of it against the floors drawn first.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // clockwise front faces survive the left-handed view unchanged
  glDisable(GL_BLEND);
  Use(backdrop);
  DrawOne(backdrop);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // a later material slot on the same mesh wins over an earlier one
  glDepthMask(GL_TRUE);

  for (const DrawItem& item : opaque) {
    Use(item);
    DrawOne(item);
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Decals and flat see-through shapes (vision cones) lie on the floor: pull them towards the eye so that they
  // never fight with it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -4.f);
  for (const DrawItem& item : shadows) {
    Use(item);
    DrawOne(item);
  }
  std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  for (const DrawItem& item : blended) {
    Use(item);
    DrawOne(item);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
