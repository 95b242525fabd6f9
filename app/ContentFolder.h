#pragma once
#include <filesystem>

namespace cellbreak {

// The content folder a run uses when none is given: an installed game's (share/cellbreak beside the bin/ folder
// of the executable), else ./content when there is one, else the source tree's that the build was made from.
std::filesystem::path DefaultContent();

}  // namespace cellbreak
