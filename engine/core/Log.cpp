/*
 * Sends each line to standard error, to the trace when enabled, then to the sinks in the order
 * added; a LogCapture is a sink for its own lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Trace.h"

namespace engine {

namespace {
struct Sinks {
  std::vector<std::pair<int, Log::Sink>> list;
  int next = 1;
};
// Built on first use, so logging works even during another file's static initialisation.
Sinks& sinks() {
  static Sinks s;
  return s;
}
}  // namespace

void Log::Write(std::string_view line) {
  auto& s = sinks();
  // The precision bounds the print, as a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (Trace::Enabled()) Trace::Write({{"log", line}});
  for (auto& [id, sink] : s.list) sink(line);
}

int Log::AddSink(Sink sink) {
  auto& s = sinks();
  s.list.emplace_back(s.next, std::move(sink));
  return s.next++;
}

void Log::RemoveSink(int id) {
  auto& l = sinks().list;
  l.erase(std::remove_if(l.begin(), l.end(), [id](auto& e) { return e.first == id; }), l.end());
}

LogCapture::LogCapture() : id_(Log::AddSink([this](std::string_view l) { lines_.emplace_back(l); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace engine
