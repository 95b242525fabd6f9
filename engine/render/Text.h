#pragma once
// Text set in one font at any line height, through SDL_ttf. Fonts are opened once per size and kept.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Picture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextSetter {
 public:
  // Opens the font file; Ready() is false, and OpenStatus() says why, when it cannot.
  explicit TextSetter(std::filesystem::path font);
  ~TextSetter();
  TextSetter(const TextSetter&) = delete;
  TextSetter& operator=(const TextSetter&) = delete;
  bool Ready() const { return reference_ != nullptr; }
  const Status& OpenStatus() const { return open_; }

  // The largest picture Render makes, in pixels.
  static constexpr int kMaxWidth = 2048;
  static constexpr int kMaxHeight = 1024;

  // White text with alpha, lines split at '\n' and aligned among themselves, each `lineHeight` pixels tall: as
  // much of it as fits in kMaxWidth x kMaxHeight, the lines that fit below one another, each cut to the characters
  // that fit across. Returns false (and leaves `out` alone) for empty text, or a line height under one pixel or
  // over kMaxHeight.
  bool Render(std::string_view text, float lineHeight, TextAlign align, Picture& out);
  // The font size that Render sets text of `lineHeight` in: line heights with the same size give the same picture.
  int Points(float lineHeight) const;

 private:
  TTF_Font* FontFor(float lineHeight);
  // Puts into scratch_ what of `text` fits in the largest picture in `font`.
  void Fit(std::string_view text, TTF_Font* font);

  std::filesystem::path file_;
  Status open_;
  bool initialised_ = false;  // TTF_Init counts its calls: one TTF_Quit each
  TTF_Font* reference_ = nullptr;  // opened at kReferencePoints, to measure line height per point
  float pointsPerPixel_ = 1.f;
  std::unordered_map<int, TTF_Font*> bySize_;
  std::string scratch_;
};

}  // namespace engine
