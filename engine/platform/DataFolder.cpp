/*
 * Picks the default data folder from the environment and keeps the first write failure reported to
 * it.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DataFolder::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "cellbreak";
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; otherwise the result would be a path relative to whatever the
  // working directory is later.
  const std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / ".local" / "share" / "cellbreak";
}

void DataFolder::ReportWriteFailure(const Status& failure) {
  if (!writeFailure_.Ok()) return;
  writeFailure_ = failure;
  Log::Write("data folder: " + failure.ToString() + " (further failures are not logged)");
}

}  // namespace engine
