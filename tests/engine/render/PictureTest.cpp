// Pictures read and written as PNG files: a write replaces a regular file or makes a new one, nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Picture.h"

namespace {

namespace fs = std::filesystem;
using engine::Picture;

class PictureFiles : public ::testing::Test {
 protected:
  PictureFiles() {
    std::string pattern = (fs::temp_directory_path() / "cellbreak-picture-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~PictureFiles() override { fs::remove_all(dir); }

  fs::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }

  fs::path dir;
};

TEST_F(PictureFiles, ASavedPictureLoadsBackPixelForPixel) {
  Picture p{3, 2, {}};
  for (int i = 0; i < 3 * 2 * 4; ++i) p.rgba.push_back(static_cast<std::uint8_t>(i * 10));
  ASSERT_TRUE(engine::SavePng(p, dir / "small.png"));
  auto loaded = engine::LoadPicture(dir / "small.png");
  ASSERT_TRUE(loaded) << loaded.GetStatus().ToString();
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, p.rgba);
}

TEST_F(PictureFiles, SavingReplacesOnlyARegularFile) {
  const Picture p{1, 1, {1, 2, 3, 4}};
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  for (const fs::path& target : {dir / "pipe", fs::path("/dev/full"), dir}) {
    const engine::Status saved = engine::SavePng(p, target);
    EXPECT_FALSE(saved) << target;
    EXPECT_EQ(saved.Why(), "not a regular file (a folder, a pipe or a device)") << target;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  const engine::Status missing = engine::SavePng(p, dir / "none" / "shot.png");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.Where(), (dir / "none" / "shot.png").string());
}

}  // namespace
