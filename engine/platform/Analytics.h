#pragma once
// The analytics service. Each event is one JSON line, {"frame":N,"analytics":NAME,"params":{...}}, appended to
// analytics.jsonl in the data folder and written to the run trace when one is open.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/World.h"

namespace engine {

using AnalyticsValue = std::variant<bool, int, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;  // written in key order

class Analytics : public Service {
 public:
  explicit Analytics(World& world) : world_(world) {}

  // Creates the data folder and opens analytics.jsonl for appending; later calls do nothing. When the file cannot
  // be opened, says so once in the development log and keeps sending events to the trace.
  void Initialise();

  // Records one event; events before Initialise are dropped. When the file cannot be written, says so once in the
  // development log and keeps sending events to the trace.
  void LogEvent(std::string_view name, const AnalyticsParams& params = {});

  // analytics.jsonl in the data folder.
  std::filesystem::path FilePath() const;

 private:
  // Appends `line` to the file, or closes it when the write fails.
  void Append(const std::string& line);

  World& world_;
  bool initialised_ = false;
  std::ofstream file_;
};

}  // namespace engine
