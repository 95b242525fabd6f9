#include "engine/render/UIPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

constexpr float kShadowBlur = 16.f;  // canvas units

const char* kVertex = R"(#version 330 core
uniform vec2 uScreen;
uniform vec4 uRect;  // x, y, width, height in pixels from the lower left
uniform vec4 uUv;
uniform float uTurn;  // radians anticlockwise about the rectangle's centre
out vec2 vUv;
out vec2 vLocal;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vLocal = corner;
  vUv = mix(uUv.xy, uUv.zw, corner);
  float c = cos(uTurn), s = sin(uTurn);
  vec2 p = uRect.xy + uRect.zw * 0.5 + mat2(c, s, -s, c) * ((corner - 0.5) * uRect.zw);
  gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec4 uColor;
uniform float uRadial;  // the shown share, clockwise from the top; below 0 shows everything
uniform vec4 uRect;
uniform vec2 uShape;    // corner radius and edge softness, in pixels; a softness of 0 leaves the square edges
out vec4 outColor;
void main() {
  if (uRadial >= 0.0) {
    vec2 p = vLocal - 0.5;
    float a = atan(p.x, p.y);
    if (a < 0.0) a += 6.28318531;
    if (a > uRadial * 6.28318531) discard;
  }
  outColor = uTextured ? uColor * texture(uTexture, vUv) : uColor;
  if (uShape.y > 0.0) {
    // Signed distance to the rounded rectangle inset by the softness, so the soft edge ends at the quad's edge.
    vec2 half_ = uRect.zw * 0.5 - uShape.y;
    float r = min(uShape.x, min(half_.x, half_.y));
    vec2 q = abs((vLocal - 0.5) * uRect.zw) - (half_ - r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    outColor.a *= clamp(0.5 - d / uShape.y, 0.0, 1.0);
  }
}
)";

}  // namespace

Status UIPass::Init(const std::filesystem::path& font) {
  auto program = gl::Program::Build(kVertex, kFragment);
  if (!program) return program.GetStatus();
  program_ = std::move(*program);
  u_ = {program_.Uniform("uScreen"),   program_.Uniform("uRect"),   program_.Uniform("uUv"),
        program_.Uniform("uColor"),    program_.Uniform("uTextured"), program_.Uniform("uRadial"),
        program_.Uniform("uShape"),    program_.Uniform("uTurn")};
  font_ = font;
  return {};
}

void UIPass::Store(Tex& tex, const Picture& picture) {
  glBindTexture(GL_TEXTURE_2D, tex.texture.Get());
  if (picture.width != tex.width || picture.height != tex.height) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.rgba.data());
  }
  tex.width = picture.width;
  tex.height = picture.height;
}

GLuint UIPass::TextureAt(const std::string& path, const std::filesystem::path& contentRoot) {
  auto it = textures_.find(path);
  if (it == textures_.end()) {
    it = textures_.emplace(path, Tex{}).first;
    if (auto picture = LoadPicture(contentRoot / path)) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      Store(it->second, *picture);
    } else {
      Log::Write("render: image texture not loaded, drawn in its plain colour: " + picture.GetStatus().ToString());
    }
  }
  return it->second.texture.Id();
}

void UIPass::DrawQuad(const Quad& q) {
  glUniform4f(u_.rect, q.box.min.x, q.box.min.y, q.box.size.x, q.box.size.y);
  glUniform4fv(u_.uv, 1, glm::value_ptr(q.uv));
  glUniform4fv(u_.color, 1, glm::value_ptr(q.color));
  glUniform1i(u_.textured, q.texture != 0);
  glUniform1f(u_.radial, q.radialFill);
  glUniform2f(u_.shape, q.cornerRadius, q.softness);
  glUniform1f(u_.turn, q.turn);
  if (q.texture) glBindTexture(GL_TEXTURE_2D, q.texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UIPass::DrawImage(const UIDrawItem& item, const Image& image, const std::filesystem::path& contentRoot) {
  const float fill = image.FillAmount();
  if (fill <= 0.f) return;
  const float radius = image.CornerRadius() * item.pixelScale;
  if (image.ShadowAlpha() > 0.f) {
    // A blurred copy of the shape, grown by its blur so that the shadow shows around the image's edge.
    const float blur = std::max(kShadowBlur * item.pixelScale, 1.f);
    Quad shadow;
    shadow.box = {item.box.min + image.ShadowOffset() * item.pixelScale - blur * 0.5f, item.box.size + blur};
    shadow.color = Vec4(0.f, 0.f, 0.f, image.ShadowAlpha() * item.alpha);
    shadow.cornerRadius = radius + blur * 0.5f;
    shadow.softness = blur;
    DrawQuad(shadow);
  }
  Quad q;
  q.box = item.box;
  q.color = Vec4(Vec3(image.Color()), item.alpha);
  q.turn = item.turn;
  if (radius > 0.f) {
    q.cornerRadius = radius;
    q.softness = 1.f;  // one pixel of edge, against jagged corners
  }
  if (!image.Texture().empty()) q.texture = TextureAt(image.Texture(), contentRoot);
  // Texture rows run from the top, so v = 1 is the picture's bottom edge.
  switch (image.Fill()) {
    case FillMethod::Horizontal:
      q.box.size.x *= fill;
      q.uv = {0.f, 1.f, fill, 0.f};
      break;
    case FillMethod::Vertical:
      q.box.size.y *= fill;
      q.uv = {0.f, 1.f, 1.f, 1.f - fill};
      break;
    case FillMethod::Radial:
      if (fill < 1.f) q.radialFill = fill;
      break;
  }
  DrawQuad(q);
}

void UIPass::DrawLabel(const UIDrawItem& item, const Label& label) {
  if (!text_->Ready()) return;
  const float lineHeight = label.FontSize() * item.pixelScale;
  const int a = static_cast<int>(label.Alignment());
  const int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
  TextEntry& e = labels_[label.Id()];
  e.used = true;
  if (e.text != label.Text() || e.lineHeight != lineHeight || e.alignment != label.Alignment()) {
    e.text = label.Text();
    e.lineHeight = lineHeight;
    e.alignment = label.Alignment();
    if (text_->Render(e.text, lineHeight, static_cast<TextAlign>(column), scratch_)) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      Store(e.tex, scratch_);
    } else {
      e.tex.width = e.tex.height = 0;
    }
  }
  if (e.tex.width == 0) return;
  const Vec2 size(static_cast<float>(e.tex.width), static_cast<float>(e.tex.height));
  const UIBox& b = item.box;
  Vec2 at(column == 0 ? b.min.x : column == 1 ? b.Center().x - size.x * 0.5f : b.Max().x - size.x,
          row == 0 ? b.Max().y - size.y : row == 1 ? b.Center().y - size.y * 0.5f : b.min.y);
  Quad q;
  q.box = {glm::floor(at + 0.5f), size};  // whole pixels keep the glyphs sharp
  q.color = Vec4(Vec3(label.Color()), item.alpha);
  q.texture = e.tex.texture.Id();
  DrawQuad(q);
}

void UIPass::Draw(const std::vector<UIDrawItem>& items, Vec2 screen, const std::filesystem::path& contentRoot) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.Id());
  glUniform2f(u_.screen, screen.x, screen.y);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(empty_.Get());
  if (!text_) {
    text_ = std::make_unique<TextSetter>(font_.is_absolute() ? font_ : contentRoot / font_);
    if (!text_->Ready()) Log::Write("render: labels are not drawn: " + text_->OpenStatus().ToString());
  }
  for (auto& [id, entry] : labels_) entry.used = false;
  for (const UIDrawItem& item : items) {
    if (item.alpha <= 0.f) continue;
    if (auto* image = dynamic_cast<const Image*>(item.visual)) {
      DrawImage(item, *image, contentRoot);
    } else if (auto* label = dynamic_cast<const Label*>(item.visual)) {
      DrawLabel(item, *label);
    }
  }
  std::erase_if(labels_, [](const auto& entry) { return !entry.second.used; });
}

}  // namespace engine
