// Pictures read and written as PNG files: the header bounds what is decoded, and a write replaces a regular file
// or makes a new one, nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ImageFile.h"
#include "engine/render/Picture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Picture;

class PictureFiles : public ::testing::Test {
 protected:

  // The unnamed stream is closed at the end of its statement, so the bytes are in the file before
  // its path is returned.
  fs::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }

  testsupport::TempDir temp;
  // Members are initialised in the order declared, so temp must stay above dir.
  fs::path dir = temp.Path();
};

// PNG stores its numbers with the highest byte first: 4097 (0x1001) becomes the bytes 00 00 10 01.
// The braces build a string of exactly four characters, zeros included.
std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xffu), static_cast<char>(v >> 8 & 0xffu),
          static_cast<char>(v & 0xffu)};
}

// The signature and a header chunk that declares `width` x `height` RGBA pixels, then an end chunk: no pixels.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  // The explicit lengths 8 and 5 matter: a plain literal would end at its first zero byte. The
  // chunk length 13 is 4 for the width, 4 for the height and 5 for the rest. The header's checksum
  // is written as 0, so these tests rely on a reader that does not check it.
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + "IHDR" + BigEndian(width) + BigEndian(height) +
         std::string("\x08\x06\x00\x00\x00", 5) + BigEndian(0) + BigEndian(0) + "IEND" + BigEndian(0xae426082u);
}

TEST_F(PictureFiles, ASavedPictureLoadsBackPixelForPixel) {
  Picture p{3, 2, {}};
  // The 24 bytes run from 0 to 230 in tens, all different and none wrapping, so swapped rows or
  // channels, or colours changed by alpha, would show.
  for (int i = 0; i < 3 * 2 * 4; ++i) p.rgba.push_back(static_cast<std::uint8_t>(i * 10));
  ASSERT_TRUE(engine::SavePng(p, dir / "small.png"));
  auto loaded = engine::LoadPicture(dir / "small.png");
  ASSERT_TRUE(loaded) << loaded.GetStatus().ToString();
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, p.rgba);
}

// A file of a few bytes may declare a picture of gigabytes: its header is read, and nothing is decoded.
TEST_F(PictureFiles, OnlyAPngOfBoundedSizeIsDecoded) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* what;
    const char* why;
  };
  // Each side is tried alone just past the limit or far beyond it. 0xffffffff would turn into -1
  // in a signed int and slip under the limit, so the message must show it unsigned. Cutting at 20
  // bytes leaves the signature (8), length (4), "IHDR" (4) and width (4), but no height.
  const Case cases[] = {
      {"vast.png", PngHeader(65535, 65535), "picture too large",
       "65535 by 65535 pixels, beyond the limit of 4096 a side"},
      {"wide.png", PngHeader(4097, 1), "picture too large", "4097 by 1 pixels, beyond the limit of 4096 a side"},
      {"tall.png", PngHeader(1, 0xffffffffu), "picture too large",
       "1 by 4294967295 pixels, beyond the limit of 4096 a side"},
      {"empty.png", PngHeader(0, 16), "expected a PNG picture", "it declares 0 by 16 pixels"},
      {"cut.png", PngHeader(16, 16).substr(0, 20), "expected a PNG picture", "its header is cut short or missing"},
      {"text.png", "not a picture at all, just words", "expected a PNG picture", ""},
  };
  for (const Case& c : cases) {
    const fs::path file = Write(c.name, c.bytes);
    const auto loaded = engine::LoadPicture(file);
    ASSERT_FALSE(loaded) << c.name;
    EXPECT_EQ(loaded.GetStatus().What(), c.what) << c.name;
    EXPECT_EQ(loaded.GetStatus().Where(), file.string());
    EXPECT_EQ(loaded.GetStatus().Why(), c.why) << c.name;
  }
  // The limit itself is allowed. Only the size is read, as the file holds no pixels to decode.
  auto largest = engine::ReadPngSize(Write("largest.png", PngHeader(4096, 4096)));
  ASSERT_TRUE(largest) << largest.GetStatus().ToString();
  EXPECT_EQ(largest->width, 4096);
}

TEST_F(PictureFiles, SavingReplacesOnlyARegularFile) {
  const Picture p{1, 1, {1, 2, 3, 4}};
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // Opening a pipe for writing waits for a reader, so the kind of target must be checked before it
  // is opened. /dev/full opens but fails every write; the reason expected here shows it was turned
  // down for its kind instead.
  for (const fs::path& target : {dir / "pipe", fs::path("/dev/full"), dir}) {
    const engine::Status saved = engine::SavePng(p, target);
    EXPECT_FALSE(saved) << target;
    EXPECT_EQ(saved.Why(), "not a regular file (a folder, a pipe or a device)") << target;
  }
  // The refused pipe is still there, neither removed nor replaced.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  // A missing parent folder is an error, and Where() gives the full target path.
  const engine::Status missing = engine::SavePng(p, dir / "none" / "shot.png");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.Where(), (dir / "none" / "shot.png").string());
}

}  // namespace
