/*
 * Turns UTF-8 text into RGBA pictures of white glyphs. The font is opened once at a reference size
 * to learn how many points make a pixel of line height; Render turns the wanted height into a
 * point size, takes that size's font from a cache, lets Fit cut the text into scratch_ and copies
 * SDL_ttf's surface into the caller's picture. Calls share scratch_ and the alignment set on a
 * cached font, so calls on one setter must not overlap.
 */
#include "engine/render/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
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
  // Set before the font is opened, so the destructor also balances TTF_Init when opening fails.
  initialised_ = true;
  reference_ = TTF_OpenFont(file_.c_str(), kReferencePoints);
  if (!reference_) {
    open_ = Status::Failure("cannot open font", file_.string(), TTF_GetError());
    return;
  }
  pointsPerPixel_ = static_cast<float>(kReferencePoints) / static_cast<float>(TTF_FontLineSkip(reference_));
}

TextSetter::~TextSetter() {
  // Fonts must be closed while SDL_ttf is still initialised, so TTF_Quit comes last.
  for (auto& [size, font] : bySize_) TTF_CloseFont(font);
  if (reference_) TTF_CloseFont(reference_);
  if (initialised_) TTF_Quit();
}

int TextSetter::Points(float lineHeight) const { return static_cast<int>(std::lround(lineHeight * pointsPerPixel_)); }

TTF_Font* TextSetter::FontFor(float lineHeight) {
  const int points = Points(lineHeight);
  if (points < 1 || lineHeight > static_cast<float>(kMaxHeight)) return nullptr;
  auto it = bySize_.find(points);
  if (it != bySize_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.c_str(), points);
  // A size that fails to open is not cached and is tried again at the next call.
  if (font) bySize_.emplace(points, font);
  return font;
}

void TextSetter::Fit(std::string_view text, TTF_Font* font) {
  // Measured before it is set: the picture of a long text would take gigabytes.
  const int lines = std::max(1, kMaxHeight / std::max(1, TTF_FontLineSkip(font)));
  scratch_.clear();
  for (int n = 0; n < lines; ++n) {
    const std::size_t end = text.find('\n');
    const std::size_t start = scratch_.size();
    scratch_.append(text.substr(0, end));
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font, scratch_.c_str() + start, kMaxWidth, &extent, &count) == 0) {
      // `count` characters fit: keep the bytes up to the next character's first byte.
      std::size_t at = start;
      // For example, a count of 1 in "éa" passes both bytes of "é" and stops at "a".
      for (int c = 0; at < scratch_.size(); ++at)
        if ((static_cast<unsigned char>(scratch_[at]) & 0xC0u) != 0x80u && c++ == count) break;
      scratch_.resize(at);
    }
    // Bytes that are no UTF-8 may be counted otherwise: cut character by character until the line fits.
    for (int w = 0, h = 0; scratch_.size() > start && TTF_SizeUTF8(font, scratch_.c_str() + start, &w, &h) == 0 &&
                           w > kMaxWidth;) {
      while (scratch_.size() > start + 1 && (static_cast<unsigned char>(scratch_.back()) & 0xC0u) == 0x80u)
        scratch_.pop_back();
      scratch_.pop_back();
    }
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
    if (n + 1 < lines) scratch_ += '\n';
  }
}

bool TextSetter::Render(std::string_view text, float lineHeight, TextAlign align, Picture& out) {
  if (!reference_ || text.empty()) return false;
  TTF_Font* font = FontFor(lineHeight);
  if (!font) return false;
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  Fit(text, font);
  // A wrap length of 0 breaks lines only at '\n'.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return false;
  // `out` is first written here, after the last SDL call that can fail.
  out.width = rgba->w;
  out.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  out.rgba.resize(row * out.height);
  // Rows are copied singly because the surface's pitch may exceed width * 4.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgba[y * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace engine
