#pragma once
#include <filesystem>
#include <vector>

#include "engine/content/Content.h"

namespace cellbreak {

// Every error of the folder of `content`: each file, the start scene, the levels. A run refuses the folder when
// there is any, with these errors.
std::vector<engine::ContentError> CheckContent(engine::Content& content);

// `cellbreak check`: prints every content error; returns the exit code (0 clean, 1 errors).
int RunCheck(const std::filesystem::path& contentRoot);

}  // namespace cellbreak
