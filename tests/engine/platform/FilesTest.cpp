#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/platform/Files.h"
#include "tests/engine/platform/TempDir.h"

namespace platformtest {
namespace {

using engine::ReadFile;
using engine::WriteFileAtomic;

std::size_t EntriesIn(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNothingElse) {
  TempDir dir;
  const auto file = dir / "save.json";
  ASSERT_TRUE(WriteFileAtomic(file, "a longer first version"));
  const std::string binary("x\0y\n", 4);
  ASSERT_TRUE(WriteFileAtomic(file, binary));
  EXPECT_EQ(ReadFile(file), binary);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Fails the write half-way (a file-size limit makes write() fail with EFBIG, also for root).
TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const auto file = dir / "save.json";
  std::ofstream(file) << R"({"level":3,"money":0})";

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const engine::Status status = WriteFileAtomic(file, std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(status);
  EXPECT_NE(status.Where().find("save.json"), std::string::npos) << status.ToString();
  EXPECT_EQ(ReadFile(file), R"({"level":3,"money":0})");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(Files, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  TempDir dir;
  EXPECT_FALSE(WriteFileAtomic(dir / "Saves/save.json", "{}"));
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);
  EXPECT_EQ(ReadFile(dir / "Saves/save.json"), std::nullopt);
}

TEST(Files, CreateDirectoriesMakesParentsAndFailsOverAFile) {
  TempDir dir;
  EXPECT_TRUE(engine::CreateDirectories(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(engine::CreateDirectories(dir / "a/b"));  // already there
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(engine::CreateDirectories(dir / "plain"));
  EXPECT_FALSE(engine::CreateDirectories(dir / "plain/sub"));
}

}  // namespace
}  // namespace platformtest
