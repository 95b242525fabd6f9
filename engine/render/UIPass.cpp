/*
 * Draws the UI's images and labels as blended quads, in list order, over what the frame already
 * holds. Init builds one shader program per feature set; Draw sets the shared GL state and screen
 * size, then sends visible items through DrawImage or DrawLabel, which fill in a Quad, and
 * DrawQuad picks the program from the quad's fields. Image textures are cached by path, label
 * pictures by label id and point size; labels a frame does not use are dropped at its end. Init
 * must succeed before Draw.
 */
#include "engine/render/UIPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

constexpr float kShadowBlur = 16.f;  // canvas units

// The corners come from gl_VertexID alone: 0 to 3 give (0,0), (1,0), (0,1), (1,1), a triangle
// strip. The turn is applied in pixels, before dividing by the screen size, so a wide screen does
// not skew it.
const char* kVertex = R"(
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

// Compiled once per combination of the features a quad uses (TEXTURED, RADIAL, SHAPED, defined before it), so that
// each quad pays only for its own: a software renderer runs every branch of a shader.
const char* kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uRadial;  // the shown share, clockwise from the top
uniform vec4 uRect;
uniform vec2 uShape;    // corner radius and edge softness, in pixels
out vec4 outColor;
void main() {
#if RADIAL
  vec2 p = vLocal - 0.5;
  float a = atan(p.x, p.y);
  if (a < 0.0) a += 6.28318531;
  if (a > uRadial * 6.28318531) discard;
#endif
#if TEXTURED
  outColor = uColor * texture(uTexture, vUv);
#else
  outColor = uColor;
#endif
#if SHAPED
  // Signed distance to the rounded rectangle inset by the softness, so the soft edge ends at the quad's edge.
  vec2 half_ = uRect.zw * 0.5 - uShape.y;
  float r = min(uShape.x, min(half_.x, half_.y));
  vec2 q = abs((vLocal - 0.5) * uRect.zw) - (half_ - r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  outColor.a *= clamp(0.5 - d / uShape.y, 0.0, 1.0);
#endif
}
)";

}  // namespace

Status UIPass::Init(const std::filesystem::path& font) {
  // The index is itself the feature bits, so DrawQuad can look a program up directly: for
  // kTextured | kShaped the defines read 1, 0, 1.
  for (std::size_t features = 0; features < programs_.size(); ++features) {
    const std::string fragment = "#define TEXTURED " + std::to_string(features & kTextured ? 1 : 0) +
                                 "\n#define RADIAL " + std::to_string(features & kRadial ? 1 : 0) +
                                 "\n#define SHAPED " + std::to_string(features & kShaped ? 1 : 0) + "\n" + kFragment;
    auto program = gl::Program::Build(kVertex, fragment.c_str());
    if (!program) return program.GetStatus();
    Variant& v = programs_[features];
    v.program = std::move(*program);
    const gl::Program& p = v.program;
    v.u = {p.Uniform("uScreen"), p.Uniform("uRect"),   p.Uniform("uUv"),    p.Uniform("uColor"),
           p.Uniform("uRadial"), p.Uniform("uShape"), p.Uniform("uTurn")};
  }
  font_ = font;
  return {};
}

// Relies on the unpack alignment the caller has set. The minifying filter must be set because GL's
// default needs mipmaps, and none are made here.
void UIPass::Store(Tex& tex, const Picture& picture) {
  glBindTexture(GL_TEXTURE_2D, tex.texture.Get());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.rgba.data());
  tex.width = picture.width;
  tex.height = picture.height;
}

GLuint UIPass::TextureAt(const std::string& path, const std::filesystem::path& contentRoot) {
  auto it = textures_.find(path);
  if (it == textures_.end()) {
    // The entry goes in before the load, so a path that fails is tried and logged once, not every
    // frame.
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
  // The fields switch features on: a texture id other than 0, a radialFill of 0 or more, a
  // softness above 0. A corner radius without softness has no effect.
  const std::size_t features = (q.texture ? kTextured : 0) | (q.radialFill >= 0.f ? kRadial : 0) |
                               (q.softness > 0.f ? kShaped : 0);
  const Variant& v = programs_[features];
  if (v.program.Id() != inUse_) {
    inUse_ = v.program.Id();
    glUseProgram(inUse_);
  }
  const Uniforms& u = v.u;
  glUniform4f(u.rect, q.box.min.x, q.box.min.y, q.box.size.x, q.box.size.y);
  glUniform4fv(u.uv, 1, glm::value_ptr(q.uv));
  glUniform4fv(u.color, 1, glm::value_ptr(q.color));
  glUniform1f(u.radial, q.radialFill);
  glUniform2f(u.shape, q.cornerRadius, q.softness);
  glUniform1f(u.turn, q.turn);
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
    // With a blur of 16 pixels the box grows by 8 on each side, and the corner radius by the same
    // 8.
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
    // At a fill of 0.25 a 200 pixel wide box shrinks to its left 50 pixels and u ends at 0.25, so
    // the picture is cut off, not squeezed.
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
  // An alignment of 5 gives column 2 and row 1: right, centre. The cast to TextAlign below needs
  // the columns in its order Left, Center, Right.
  const int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
  TextEntry& e = labels_[label.Id()];
  e.used = true;
  // Text and alignment are baked into the pictures, so a change drops every size; colour is not,
  // since the glyphs are white and tinted when drawn.
  if (e.text != label.Text() || e.alignment != label.Alignment()) {
    e.text = label.Text();
    e.alignment = label.Alignment();
    e.sizes.clear();
  }
  const int points = text_->Points(lineHeight);
  auto sized = std::find_if(e.sizes.begin(), e.sizes.end(), [&](const SizedText& s) { return s.points == points; });
  if (sized == e.sizes.end()) {
    // Always into a new texture: rewriting one in place would wait until no frame in flight reads it any more.
    if (e.sizes.size() == kKeptSizes) e.sizes.pop_back();
    // Sizes run from most to least recently used, so the back one made room. An entry whose render
    // fails stays, with no width, and so is not set again each frame.
    sized = e.sizes.insert(e.sizes.begin(), SizedText{points, {}});
    if (text_->Render(e.text, lineHeight, static_cast<TextAlign>(column), scratch_)) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      Store(sized->tex, scratch_);
      ++labelsSet_;
    }
  } else {
    // Moves the found size to the front: A, B, C with C found becomes C, A, B. `sized` must then
    // be set anew.
    std::rotate(e.sizes.begin(), sized, sized + 1);
    sized = e.sizes.begin();
  }
  const Tex& tex = sized->tex;
  if (tex.width == 0) return;
  const Vec2 size(static_cast<float>(tex.width), static_cast<float>(tex.height));
  const UIBox& b = item.box;
  // y grows upwards, so the top row hangs from Max().y. A picture larger than its box spills over.
  Vec2 at(column == 0 ? b.min.x : column == 1 ? b.Center().x - size.x * 0.5f : b.Max().x - size.x,
          row == 0 ? b.Max().y - size.y : row == 1 ? b.Center().y - size.y * 0.5f : b.min.y);
  Quad q;
  q.box = {glm::floor(at + 0.5f), size};  // whole pixels keep the glyphs sharp
  q.color = Vec4(Vec3(label.Color()), item.alpha);
  q.texture = tex.texture.Id();
  DrawQuad(q);
}

int UIPass::Draw(const std::vector<UIDrawItem>& items, Vec2 screen, const std::filesystem::path& contentRoot) {
  labelsSet_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Each program keeps its uniforms while another is in use.
  for (const Variant& v : programs_) {
    glUseProgram(v.program.Id());
    glUniform2f(v.u.screen, screen.x, screen.y);
  }
  // The loop above left the last program in use; inUse_ must match GL, or DrawQuad would skip a
  // needed switch.
  inUse_ = programs_.back().program.Id();
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(empty_.Get());
  // Made at the first Draw, because the content root is not passed to Init. A setter that fails is
  // kept, so the failure is logged once.
  if (!text_) {
    text_ = std::make_unique<TextSetter>(font_.is_absolute() ? font_ : contentRoot / font_);
    if (!text_->Ready()) Log::Write("render: labels are not drawn: " + text_->OpenStatus().ToString());
  }
  for (auto& [id, entry] : labels_) entry.used = false;
  for (const UIDrawItem& item : items) {
    // A label at zero alpha is not marked used, so its pictures are dropped below and set again
    // when it shows.
    if (item.alpha <= 0.f) continue;
    if (auto* image = dynamic_cast<const Image*>(item.visual)) {
      DrawImage(item, *image, contentRoot);
    } else if (auto* label = dynamic_cast<const Label*>(item.visual)) {
      DrawLabel(item, *label);
    }
  }
  std::erase_if(labels_, [](const auto& entry) { return !entry.second.used; });
  return labelsSet_;
}

}  // namespace engine
