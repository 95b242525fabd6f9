/*
 * Builds one JSON object per event and hands it to two independent outputs, the trace and a file
 * stream. Initialise has to run first, since LogEvent tests its flag; after that, whether the
 * stream is open decides if Append is called.
 */
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace engine {

std::filesystem::path Analytics::FilePath() const { return world_.Get<DataFolder>().Path() / "analytics.jsonl"; }

void Analytics::Initialise() {
  if (initialised_) return;
  // Set before the open is tried, so a failure is not retried and LogEvent still reaches the
  // trace.
  initialised_ = true;
  const std::filesystem::path path = FilePath();
  const Status folder = CreateDirectories(path.parent_path());
  if (folder) file_.open(path, std::ios::app);
  if (!file_.is_open())
    Log::Write("analytics: cannot write " + path.string() + (folder ? "" : " (" + folder.ToString() + ")"));
}

void Analytics::Append(const std::string& line) {
  // Cleared so that an error left by an earlier call is not reported as this write's reason.
  errno = 0;
  // The flush makes a failed write show in the check below instead of at some later event.
  file_ << line << '\n' << std::flush;
  if (file_) return;
  // Play goes on without the file: one line says why, and later events go to the trace alone.
  const int error = errno;
  // Closing makes is_open() false, which is how LogEvent knows to skip the file from now on.
  file_.close();
  Log::Write("analytics: cannot write " + FilePath().string() + " (" +
             (error ? std::strerror(error) : "the stream failed") + "); further events are not kept");
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
  if (!initialised_) return;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // Assigning the held alternative keeps its JSON type: true stays a boolean, 3 a number.
  for (const auto& param : params) std::visit([&](const auto& v) { values[param.first] = v; }, param.second);
  nlohmann::ordered_json event{{"analytics", name}, {"params", values}};
  if (Trace::Enabled()) Trace::Write(event);
  if (file_.is_open()) {
    // Ordered JSON keeps insertion order, so starting with the frame puts it ahead of the event's
    // keys.
    nlohmann::ordered_json line{{"frame", world_.GetTime().frameCount}};
    line.update(event);
    Append(line.dump());
  }
}

}  // namespace engine
