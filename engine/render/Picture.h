#pragma once
// An RGBA picture in memory, rows from the top, and its PNG form.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Status.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top

  struct Pixel {
    std::uint8_t r, g, b, a;
  };
  // The pixel at column x, row y counted from the top; requires both in range.
  Pixel At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Reads a PNG picture; its header is read first, and a picture that is too large (ReadPngSize) is not decoded.
Result<Picture> LoadPicture(const std::filesystem::path& file);
// Writes `picture` as PNG, replacing `file` as WriteFileAtomic does: never a folder, a pipe or a device.
Status SavePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace engine
