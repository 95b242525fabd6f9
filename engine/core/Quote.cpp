#include "engine/core/Quote.h"

namespace engine {

namespace {

// The prefix of `text` that a message shows: all of it when short, else up to kQuotedBytes without splitting
// a character.
std::string_view Shown(std::string_view text) {
  if (text.size() <= kQuotedBytes) return text;
  std::size_t n = kQuotedBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

std::string Length(std::string_view text) { return " (" + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string Quote(std::string_view text) {
  const std::string_view shown = Shown(text);
  if (shown.size() == text.size()) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(shown) + "...\"" + Length(text);
}

std::string Shorten(std::string_view text) {
  const std::string_view shown = Shown(text);
  if (shown.size() == text.size()) return std::string(text);
  return std::string(shown) + "..." + Length(text);
}

}  // namespace engine
