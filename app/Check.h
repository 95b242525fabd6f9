#pragma once
#include <filesystem>

namespace cellbreak {

// `cellbreak check`: prints every content error; returns the exit code (0 clean, 1 errors).
int RunCheck(const std::filesystem::path& contentRoot);

}  // namespace cellbreak
