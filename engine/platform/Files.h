#pragma once
// Whole-file reads, atomic whole-file replacement and directory creation.
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace engine {

// The whole content of a regular file (through links); none when it does not exist, cannot be read, is no regular
// file (a pipe or a device could block or never end) or holds more than `limit` bytes.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max());

// Replaces the file at `path` with `content`: writes a temporary file beside it, flushes it to the disk, renames it
// over the target and flushes the directory, so that the new file survives a power cut. A link is kept: the file it
// leads to is replaced. Only a regular file is replaced: a folder, a pipe or a device (or a link to one) is refused.
// On any failure the old file is left as it was and the temporary file is removed; the failure names the file and
// the system's reason.
// The directory must exist.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view content);

// Removes the temporary files that writers of `path` killed during WriteFileAtomic left behind (those of live
// processes stay); returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Creates `path` and any missing parents; succeeds when the directory exists afterwards.
Status CreateDirectories(const std::filesystem::path& path);

}  // namespace engine
