#include "engine/core/Quote.h"

#include <algorithm>

namespace engine {

namespace {

// `text` between two `marks`, cut to a prefix of at most kQuotedBytes that splits no character. Built piece by
// piece: GCC 12 misreads a chain of concatenations onto a literal in Release as an overlapping copy.
std::string Cut(std::string_view text, std::string_view mark) {
  std::size_t n = std::min(text.size(), kQuotedBytes);
  while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  const bool cut = n < text.size();
  std::string shown(mark);
  shown += text.substr(0, n);
  if (cut) shown += "...";
  shown += mark;
  if (cut) {
    shown += " (";
    shown += std::to_string(text.size());
    shown += " bytes)";
  }
  return shown;
}

}  // namespace

std::string Quote(std::string_view text) { return Cut(text, "\""); }

std::string Shorten(std::string_view text) { return Cut(text, ""); }

}  // namespace engine
