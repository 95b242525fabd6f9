#pragma once
// The run trace: JSON lines of channel publications, log lines and analytics events, each with its frame.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

namespace engine {

class Trace {
 public:
  // Starts writing to `path`; false when it cannot be opened.
  static bool Open(const std::string& path);
  // Stops writing; a failure when any line of the trace could not be written (a full device, a lost disk).
  static Status Close();
  static bool Enabled() { return enabled_; }
  // Writes one line: {"frame":N, ...members of `record` in their order}. N is the current world's frame.
  static void Write(const nlohmann::ordered_json& record);

 private:
  static inline bool enabled_ = false;
};

}  // namespace engine
