/*
 * Validates a PNG's opening 24 bytes and takes the picture's size from them, without decoding any
 * pixels. Each failed check returns its own failure, and the size is returned only once both sides
 * are nonzero and within the limit.
 */
#include "engine/content/ImageFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

namespace {

std::uint32_t BigEndian(const char* bytes) {
  std::uint32_t v = 0;
  // The unsigned cast keeps bytes from 0x80 up from sign-extending over the higher bits; bytes 0,
  // 0, 1, 0 give 256.
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[i]);
  return v;
}

}  // namespace

Result<PictureSize> ReadPngSize(const std::filesystem::path& file) {
  // The signature, then the header chunk: its length (13), its type, the width and the height.
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The explicit length is needed because the text starts with a zero byte, which would otherwise
  // end it at once.
  constexpr std::string_view kHeaderStart("\0\0\0\x0dIHDR", 8);
  char head[kSignature.size() + kHeaderStart.size() + 8] = {};
  std::ifstream in(file, std::ios::binary);
  const std::string where = file.string();
  if (!in) return Status::Failure("cannot read picture", where);
  in.read(head, sizeof head);
  // Tested before the byte count, so an empty file is reported as not a PNG, not as cut short.
  if (std::string_view(head, kSignature.size()) != kSignature) return Status::Failure("expected a PNG picture", where);
  if (static_cast<std::size_t>(in.gcount()) < sizeof head ||
      std::string_view(head + kSignature.size(), kHeaderStart.size()) != kHeaderStart)
    return Status::Failure("expected a PNG picture", where, "its header is cut short or missing");
  const std::uint32_t width = BigEndian(head + 16), height = BigEndian(head + 20);
  const std::string size = std::to_string(width) + " by " + std::to_string(height);
  if (width == 0 || height == 0)
    return Status::Failure("expected a PNG picture", where, "it declares " + size + " pixels");
  if (width > ImageFile::kMaxSide || height > ImageFile::kMaxSide)
    return Status::Failure("picture too large", where,
                           size + " pixels, beyond the limit of " + std::to_string(ImageFile::kMaxSide) + " a side");
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
