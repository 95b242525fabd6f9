#include "engine/core/Trace.h"

#include <fstream>
#include <memory>

#include "engine/core/World.h"

namespace engine {

namespace {
std::unique_ptr<std::ofstream>& file() {
  static std::unique_ptr<std::ofstream> f;
  return f;
}
}  // namespace

bool Trace::Open(const std::string& path) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*f) return false;
  file() = std::move(f);
  enabled_ = true;
  return true;
}

void Trace::Close() {
  enabled_ = false;
  file().reset();
}

void Trace::Write(const nlohmann::ordered_json& record) {
  if (!enabled_) return;
  nlohmann::ordered_json line;
  World* w = World::Newest();
  line["frame"] = w ? w->GetTime().frameCount : 0;
  for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
  *file() << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  file()->flush();
}

}  // namespace engine
