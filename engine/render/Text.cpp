/*
 * Turns strings into white RGBA pictures. The constructor opens the font once at a reference size
 * to learn how many points make a pixel of line height; Render converts the asked height into
 * whole points through that ratio, takes or opens the font of that size, and copies the drawn
 * surface into the caller's picture. Opened fonts stay in a map until the destructor closes them.
 */
#include "engine/render/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kReferencePoints = 100;
}

TextSetter::TextSetter(std::filesystem::path font) : file_(std::move(font)) {
  if (TTF_Init() != 0) {
    open_ = Status::Failure("no text", "", TTF_GetError());
    return;
  }
  initialised_ = true;
  reference_ = TTF_OpenFont(file_.c_str(), kReferencePoints);
  if (!reference_) {
    open_ = Status::Failure("cannot open font", file_.string(), TTF_GetError());
    return;
  }
  // A line skip of 125 pixels at 100 points gives 0.8, so a 40 pixel line is set at 32 points.
  pointsPerPixel_ = static_cast<float>(kReferencePoints) / static_cast<float>(TTF_FontLineSkip(reference_));
}

TextSetter::~TextSetter() {
  for (auto& [size, font] : bySize_) TTF_CloseFont(font);
  if (reference_) TTF_CloseFont(reference_);
  // Comes last, as fonts have to be closed while the library is still up.
  if (initialised_) TTF_Quit();
}

int TextSetter::Points(float lineHeight) const { return static_cast<int>(std::lround(lineHeight * pointsPerPixel_)); }

TTF_Font* TextSetter::FontFor(float lineHeight) {
  const int points = Points(lineHeight);
  if (points < 1) return nullptr;
  auto it = bySize_.find(points);
  if (it != bySize_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.c_str(), points);
  // A failed open is not kept, so the next call tries the file again.
  if (font) bySize_.emplace(points, font);
  return font;
}

bool TextSetter::Render(std::string_view text, float lineHeight, TextAlign align, Picture& out) {
  if (!reference_ || text.empty()) return false;
  TTF_Font* font = FontFor(lineHeight);
  if (!font) return false;
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  // A string_view need not end in a zero, which the C call needs.
  scratch_.assign(text);
  // A wrap length of 0 breaks lines only at '\n'.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  // The surface's pitch may exceed the pixel bytes of a row, so rows are copied singly into a
  // tightly packed picture.
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  out.rgba.resize(row * out.height);
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgba[y * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace engine
