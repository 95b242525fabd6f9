#pragma once
// A PNG picture in the content folder, named by a field so that its path is checked with the content: the
// renderer decodes it when it first draws it. Its size is read from the header first, so that a small file that
// declares a vast picture is refused before anything is decoded.
#include <filesystem>

#include "engine/core/Status.h"

namespace engine {

struct ImageFile {
  static constexpr const char* kAssetName = "image";
  static constexpr int kMaxSide = 4096;  // pixels, across and down
  std::filesystem::path file;  // under the content folder (its path was checked to stay inside)
};

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size that the PNG file `file` declares in its header; fails when it is no PNG file, when its header is cut
// short or declares no pixels, or when a side exceeds ImageFile::kMaxSide.
Result<PictureSize> ReadPngSize(const std::filesystem::path& file);

}  // namespace engine
