/*
 * Tries candidate folders in order and returns the first that exists; the last one is returned
 * without a check.
 */
#include "app/ContentFolder.h"

namespace cellbreak {

std::filesystem::path DefaultContent() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/game/bin/cellbreak, two parent_path() calls give /opt/game.
    const std::filesystem::path installed = exe.parent_path().parent_path() / CELLBREAK_INSTALLED_CONTENT;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  const std::filesystem::path here = "content";
  if (std::filesystem::is_directory(here, ec)) return here;
  return CELLBREAK_SOURCE_CONTENT;
}

}  // namespace cellbreak
