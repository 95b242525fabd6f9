#include "engine/content/Json.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// nlohmann's message after its own "parse error at line L, column C: " prefix.
std::string ParseErrorDetail(const std::string& what) {
  const auto column = what.find("column ");
  const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& relative,
                                           std::vector<ContentError>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({relative, "", "cannot read the file"});
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is one past the offending character.
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    const std::size_t column = end - lineStart + 1;
    errors.push_back({relative, "",
                      "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                          ParseErrorDetail(e.what())});
    return std::nullopt;
  }
}

std::string PointerTo(std::string_view pointer, std::string_view key) {
  std::string p(pointer);
  p += '/';
  for (char c : key) {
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
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadVec3(const nlohmann::json& j, Vec3& out) {
  float v[3];
  if (!ReadFloats(j, v)) return false;
  out = Vec3(v[0], v[1], v[2]);
  return true;
}

}  // namespace engine
