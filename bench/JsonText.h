#pragma once
// Pieces of content JSON for the benchmarks that write their levels as text.
#include <string>

namespace bench {

// "[x, y, z]"
inline std::string Vec(float x, float y, float z) {
  std::string s(1, '[');
  for (float v : {x, y, z}) s.append(std::to_string(v)).append(", ");
  s.resize(s.size() - 2);
  return s.append("]");
}

}  // namespace bench
