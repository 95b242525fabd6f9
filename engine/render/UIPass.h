#pragma once
// Draws the UI canvas over the frame: images (plain or textured, with their fill, rounded corners and shadow) and
// text labels, each with its alpha times its groups'. Label text and image textures are made once and kept while they are in use.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Status.h"
#include "engine/render/Gl.h"
#include "engine/render/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/UI.h"

namespace engine {

class Image;

class UIPass {
 public:
  // Compiles the shader; fails when it does. The font (a relative path is taken under the content folder) opens
  // at the first Draw; a missing font is not fatal: labels are then left out, with one log line.
  Status Init(const std::filesystem::path& font);

  // Draws `items` in order on a screen of `screen` pixels; textures are read from under `contentRoot`. Returns how
  // many label pictures it set in type, which a label only needs at a font size it was not shown at lately.
  int Draw(const std::vector<UIDrawItem>& items, Vec2 screen, const std::filesystem::path& contentRoot);

 private:
  struct Quad {
    UIBox box;
    Vec4 uv{0.f, 1.f, 1.f, 0.f};  // (u, v) at the lower-left and upper-right corners
    Vec4 color{1.f};
    GLuint texture = 0;
    float radialFill = -1.f;  // below 0: no radial cut
    float cornerRadius = 0.f;  // pixels
    float softness = 0.f;      // pixels of fading edge; 0 keeps the square edge
    float turn = 0.f;          // radians anticlockwise about the centre
  };
  struct Tex {
    gl::Texture texture;
    int width = 0, height = 0;
  };
  // A label's picture at one font size; none (a width of 0) when the text cannot be set at that size.
  struct SizedText {
    int points = 0;
    Tex tex;
  };
  // A label keeps its pictures at the sizes it was drawn at lately, the latest first: one that pulses cycles through
  // a few, and each is set in type once.
  static constexpr std::size_t kKeptSizes = 24;
  struct TextEntry {
    std::string text;
    TextAlignment alignment = TextAlignment::Center;
    std::vector<SizedText> sizes;
    bool used = false;
  };

  void DrawImage(const UIDrawItem& item, const Image& image, const std::filesystem::path& contentRoot);
  void DrawLabel(const UIDrawItem& item, const Label& label);
  void DrawQuad(const Quad& q);
  // The texture of a content path, or 0 when it cannot be loaded.
  GLuint TextureAt(const std::string& path, const std::filesystem::path& contentRoot);
  static void Store(Tex& tex, const Picture& picture);

  struct Uniforms {
    GLint screen, rect, uv, color, radial, shape, turn;
  };
  // Programs by the features a quad uses, so that each pays only for its own.
  static constexpr std::size_t kTextured = 1, kRadial = 2, kShaped = 4;
  struct Variant {
    gl::Program program;
    Uniforms u{};
  };
  std::array<Variant, 8> programs_;
  GLuint inUse_ = 0;  // the program bound last
  gl::VertexArray empty_;  // the quad comes from gl_VertexID, but core GL still needs a bound array
  std::filesystem::path font_;
  std::unique_ptr<TextSetter> text_;
  std::unordered_map<std::string, Tex> textures_;  // by content path; a failed load keeps an empty entry
  std::unordered_map<ObjectId, TextEntry> labels_;
  int labelsSet_ = 0;  // this frame
  Picture scratch_;
};

}  // namespace engine
