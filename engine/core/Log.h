#pragma once
// The development log: plain lines, no levels, each on standard error, in the trace when one is open, and to every
// sink; tests capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  static void Write(std::string_view line);
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every log line written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
