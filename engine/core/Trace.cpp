#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/World.h"

namespace engine {

namespace {
struct File {
  std::unique_ptr<std::ofstream> stream;
  std::string path;
  std::string failure;  // why the first line that could not be written failed; "" while every line is written
};
File& file() {
  static File f;
  return f;
}
}  // namespace

bool Trace::Open(const std::string& path) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*f) return false;
  file() = {std::move(f), path, ""};
  enabled_ = true;
  return true;
}

Status Trace::Close() {
  enabled_ = false;
  File& f = file();
  if (f.stream) f.stream->close();
  if (f.stream && f.stream->fail() && f.failure.empty()) f.failure = std::strerror(errno);
  Status status = f.failure.empty() ? Status() : Status::Failure("cannot write trace", f.path, f.failure);
  f = {};
  return status;
}

void Trace::Write(const nlohmann::ordered_json& record) {
  if (!enabled_) return;
  nlohmann::ordered_json line;
  World* w = World::Newest();
  line["frame"] = w ? w->GetTime().frameCount : 0;
  for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
  File& f = file();
  *f.stream << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  f.stream->flush();
  if (!*f.stream && f.failure.empty()) {
    // Said once; the run goes on and its end reports the failure.
    f.failure = std::strerror(errno);
    std::fprintf(stderr, "trace: cannot write %s: %s\n", f.path.c_str(), f.failure.c_str());
  }
}

}  // namespace engine
