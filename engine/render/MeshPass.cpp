#include "engine/render/MeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Primitives.h"

namespace engine {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 outColor;
const vec3 kToLight = normalize(vec3(-0.35, 1.0, -0.45));
const vec3 kLight = vec3(0.65);
const vec3 kSky = vec3(0.55, 0.57, 0.62);
const vec3 kGround = vec3(0.34, 0.33, 0.31);
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 ambient = mix(kGround, kSky, n.y * 0.5 + 0.5);
  vec3 lit = uColor.rgb * (ambient + kLight * max(dot(n, kToLight), 0.0)) + uEmission;
  outColor = vec4(lit, uColor.a);
}
)";

const char* kDecalVertex = R"(#version 330 core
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
const char* kDecalFragment = R"(#version 330 core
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

}  // namespace

Status MeshPass::Init() {
  auto lit = gl::Program::Build(kLitVertex, kLitFragment);
  if (!lit) return lit.GetStatus();
  lit_ = std::move(*lit);
  auto decal = gl::Program::Build(kDecalVertex, kDecalFragment);
  if (!decal) return decal.GetStatus();
  decal_ = std::move(*decal);
  litU_ = {lit_.Uniform("uViewProjection"), lit_.Uniform("uModel"), lit_.Uniform("uNormalMatrix"),
           lit_.Uniform("uColor"), lit_.Uniform("uEmission")};
  decalU_ = {decal_.Uniform("uViewProjection"), decal_.Uniform("uModel"), decal_.Uniform("uColor"),
             decal_.Uniform("uInner"), decal_.Uniform("uRing")};
  for (MeshShape s : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Plane})
    Primitive(s).Upload(BuildPrimitive(s));
  Mesh disc = BuildPrimitive(MeshShape::Plane);
  for (Vec3& v : disc.vertices) v *= 2.f;
  disc_.Upload(disc);
  return {};
}

void MeshPass::Use(DrawItem::Kind kind, const Mat4& viewProjection) {
  const bool lit = kind == DrawItem::Kind::Mesh;
  if (lit == litInUse_) return;
  litInUse_ = lit;
  glUseProgram(lit ? lit_.Id() : decal_.Id());
  glUniformMatrix4fv(lit ? litU_.viewProjection : decalU_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void MeshPass::DrawOne(const DrawItem& item) {
  if (item.kind == DrawItem::Kind::Mesh) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(litU_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(litU_.color, 1, glm::value_ptr(item.color));
    glUniform3fv(litU_.emission, 1, glm::value_ptr(item.emission));
    item.mesh->Draw();
  } else {
    glUniformMatrix4fv(decalU_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4fv(decalU_.color, 1, glm::value_ptr(item.color));
    glUniform1f(decalU_.inner, item.inner);
    glUniform1i(decalU_.ring, item.kind == DrawItem::Kind::Ring);
    disc_.Draw();
  }
}

void MeshPass::Draw(const View& view, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& shadows,
                    std::vector<DrawItem>& blended) {
  const Mat4 viewProjection = view.projection * view.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // a later material slot on the same mesh wins over an earlier one
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // clockwise front faces survive the left-handed view unchanged
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // Force the first Use to bind a program and its view.
  litInUse_ = false;
  glUseProgram(decal_.Id());
  glUniformMatrix4fv(decalU_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const DrawItem& item : opaque) {
    Use(item.kind, viewProjection);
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
    Use(item.kind, viewProjection);
    DrawOne(item);
  }
  std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  for (const DrawItem& item : blended) {
    Use(item.kind, viewProjection);
    DrawOne(item);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
