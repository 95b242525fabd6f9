#include "engine/content/Json.h"

#include <cmath>
#include <limits>

#include "engine/core/Quote.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Bounds on what one content file may demand: its size, and how deeply its arrays and objects nest (the loaders
// walk nested objects recursively).
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr int kMaxNesting = 64;

// The 1-based line and column of byte `at` of `text`.
std::string LineAndColumn(const std::string& text, std::size_t at) {
  at = std::min(at, text.size());
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Where the arrays and objects of `text` first nest deeper than kMaxNesting, or npos.
std::size_t TooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// nlohmann's message after its own "parse error at line L, column C: " prefix, with the token it quotes
// ("last read: '...'") cut to a prefix.
std::string ParseErrorDetail(const std::string& what) {
  const auto column = what.find("column ");
  const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
  constexpr std::string_view kRead = "last read: '";
  const auto read = detail.find(kRead);
  if (read == std::string::npos) return detail;
  const auto from = read + kRead.size();
  auto to = detail.rfind("'; expected ");
  if (to == std::string::npos || to < from) to = detail.rfind('\'');
  if (to == std::string::npos || to < from) return detail;
  return detail.substr(0, read) + "last read: " + Quote(std::string_view(detail).substr(from, to - from)) +
         detail.substr(to + 1);
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& relative,
                                           std::vector<ContentError>& errors) {
  std::error_code ec;
  if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMaxFileBytes) {
    errors.push_back({relative, "", "larger than the limit of " + std::to_string(kMaxFileBytes >> 20) + " MB"});
    return std::nullopt;
  }
  const std::optional<std::string> read = ReadFile(file, kMaxFileBytes);
  if (!read) {
    errors.push_back({relative, "", "cannot read the file"});
    return std::nullopt;
  }
  const std::string& text = *read;
  if (const std::size_t at = TooDeep(text); at != std::string::npos) {
    errors.push_back({relative, "", "invalid JSON at " + LineAndColumn(text, at) + ": nested deeper than the limit of " +
                                        std::to_string(kMaxNesting) + " arrays and objects"});
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is one past the offending character.
    errors.push_back({relative, "",
                      "invalid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                          ParseErrorDetail(e.what())});
  } catch (const nlohmann::json::out_of_range& e) {
    // A number beyond a double's range; the library names the number but not its place, so find its first spelling.
    const std::string what = e.what();
    const auto open = what.find('\'');
    const auto close = open == std::string::npos ? std::string::npos : what.find('\'', open + 1);
    const std::string number = close == std::string::npos ? "" : what.substr(open + 1, close - open - 1);
    const std::size_t at = number.empty() ? std::string::npos : text.find(number);
    errors.push_back({relative, "",
                      "invalid JSON" + (at == std::string::npos ? std::string() : " at " + LineAndColumn(text, at)) +
                          ": the number " + Shorten(number) + " is out of range"});
  }
  return std::nullopt;
}

std::string PointerTo(std::string_view pointer, std::string_view key) {
  std::string p(pointer);
  p += '/';
  for (char c : Shorten(key)) {
    if (c == '~') {
      p += "~0";
    } else if (c == '/') {
      p += "~1";
    } else {
      p += c;
    }
  }
  return p;
}

std::string PointerTo(std::string_view pointer, std::size_t index) {
  return std::string(pointer) + '/' + std::to_string(index);
}

bool ReadFloats(const nlohmann::json& j, std::span<float> out) {
  if (!j.is_array() || j.size() != out.size()) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Read as a double: a number beyond a float's range has no float to become.
    const double value = j[i].is_number() ? j[i].get<double>() : std::numeric_limits<double>::infinity();
    if (!(std::abs(value) <= std::numeric_limits<float>::max())) return false;
    out[i] = static_cast<float>(value);
  }
  return true;
}

}  // namespace engine
