/*
 * Tests reading, atomic replacing, folder creation and the clearing of leftover temporaries on a
 * real file system. Each test works in its own temporary directory and mostly counts the entries
 * afterwards, since a forgotten temporary file shows up as an extra one. Failures are provoked
 * with real means: a file-size limit, missing folders, pipes, devices and links. The last test
 * forks a child to get the id of a process that has ended.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

namespace platformtest {
namespace {

using engine::ReadFile;
using engine::WriteFileAtomic;

// Counts direct entries only, links included, without descending into folders.
std::size_t EntriesIn(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNothingElse) {
  testsupport::TempDir dir;
  const auto file = dir / "save.json";
  // The first text is longer than the second, so writing over it in place without truncating would
  // leave a tail.
  ASSERT_TRUE(WriteFileAtomic(file, "a longer first version"));
  // The explicit length keeps the zero byte, which would otherwise end the string after "x".
  const std::string binary("x\0y\n", 4);
  ASSERT_TRUE(WriteFileAtomic(file, binary));
  EXPECT_EQ(ReadFile(file), binary);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Fails the write half-way (a file-size limit makes write() fail with EFBIG, also for root).
TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
  testsupport::TempDir dir;
  const auto file = dir / "save.json";
  std::ofstream(file) << R"({"level":3,"money":0})";

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ kills the process. With it ignored, the write returns an error that the
  // code under test can handle.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again. Eight bytes of the hundred
  // fit, and the write fails after them.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const engine::Status status = WriteFileAtomic(file, std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  // The limit and the signal handler are restored before any check, because both hold for the
  // whole process, including the test's own output to files.
  EXPECT_FALSE(status);
  EXPECT_NE(status.Where().find("save.json"), std::string::npos) << status.ToString();
  EXPECT_EQ(ReadFile(file), R"({"level":3,"money":0})");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(Files, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  testsupport::TempDir dir;
  // The writer does not make parent folders; that is left to CreateDirectories.
  EXPECT_FALSE(WriteFileAtomic(dir / "Saves/save.json", "{}"));
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);
  EXPECT_EQ(ReadFile(dir / "Saves/save.json"), std::nullopt);
}

TEST(Files, CreateDirectoriesMakesParentsAndFailsOverAFile) {
  testsupport::TempDir dir;
  EXPECT_TRUE(engine::CreateDirectories(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(engine::CreateDirectories(dir / "a/b"));  // already there
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(engine::CreateDirectories(dir / "plain"));
  EXPECT_FALSE(engine::CreateDirectories(dir / "plain/sub"));
}

TEST(Files, ReadRefusesWhatIsNoRegularFileOrIsTooLarge) {
  testsupport::TempDir dir;
  // Opening a pipe for reading normally blocks until a writer comes, so a reader without a check
  // would hang here.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::ofstream(dir / "ten") << "0123456789";
  std::filesystem::create_symlink("ten", dir / "link");
  struct Case {
    std::filesystem::path file;
    std::size_t limit;
    std::optional<std::string> text;
  };
  // The limit is inclusive: ten bytes are refused at 9 and read at 10. A link to a regular file is
  // followed. /dev/zero has no end, so it must be refused rather than read to the end.
  for (const Case& c : {Case{dir / "pipe", 100, std::nullopt}, Case{"/dev/zero", 100, std::nullopt},
                        Case{dir.Path(), 100, std::nullopt}, Case{dir / "ten", 9, std::nullopt},
                        Case{dir / "ten", 10, "0123456789"}, Case{dir / "link", 10, "0123456789"}})
    EXPECT_EQ(ReadFile(c.file, c.limit), c.text) << c.file << " limit " << c.limit;
}

TEST(Files, AWriteThroughALinkReplacesTheFileItLeadsTo) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "real");
  std::ofstream(dir / "real/save.json") << "old";
  // The target is relative and counts from the folder that holds the link, not from the working
  // directory.
  std::filesystem::create_symlink("real/save.json", dir / "save.json");
  ASSERT_TRUE(WriteFileAtomic(dir / "save.json", "new"));
  // Renaming a temporary over the link itself would turn it into a regular file and leave the real
  // one old.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "save.json"));
  EXPECT_EQ(ReadFile(dir / "real/save.json"), "new");
  EXPECT_EQ(EntriesIn(dir / "real"), 1u);
}

TEST(Files, AWriteNeverReplacesWhatIsNoRegularFile) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder");
  std::filesystem::create_symlink("pipe", dir / "to-pipe");
  std::filesystem::create_symlink("folder", dir / "to-folder");
  std::vector<std::filesystem::path> targets{dir / "pipe", dir / "to-pipe", dir / "folder", dir / "to-folder"};
  // A device node of its own (the null device's numbers), where the system lets this process make one.
  if (::mknod((dir / "device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0) targets.push_back(dir / "device");
  // Counted after the optional device node, so the number holds whether or not it could be made.
  const std::size_t entries = EntriesIn(dir.Path());
  for (const auto& target : targets) {
    // symlink_status does not follow links, so for the two links this checks that the link itself
    // survives.
    const auto type = std::filesystem::symlink_status(target).type();
    const engine::Status status = WriteFileAtomic(target, "{}");
    EXPECT_FALSE(status) << target;
    EXPECT_EQ(status.Why(), "not a regular file (a folder, a pipe or a device)") << target;
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), type) << target << " was replaced";
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
  EXPECT_EQ(EntriesIn(dir.Path()), entries) << "a temporary file was left";
  EXPECT_EQ(EntriesIn(dir / "folder"), 0u);
}

TEST(Files, StaleTemporariesOfDeadWritersAreRemoved) {
  testsupport::TempDir dir;
  const auto file = dir / "save.json";
  // A process that has exited: its id names no live process until it is reused.
  const pid_t dead = ::fork();
  // _exit skips destructors and exit handlers; otherwise the child could delete the directory that
  // the parent still uses.
  if (dead == 0) ::_exit(0);
  // The wait that follows matters: until the child is reaped, its id still belongs to a zombie and
  // can look alive.
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  // A temporary is named after its target, then the writer's process id, then a number. This one
  // carries the running test's id, so it must be kept.
  const std::string mine = "save.json.tmp-" + std::to_string(::getpid()) + "-0";
  for (const std::string& name : {"save.json.tmp-" + std::to_string(dead) + "-0",
                                  "save.json.tmp-" + std::to_string(dead) + "-7", mine, std::string("save.json"),
                                  std::string("other.json.tmp-1-0")})
    std::ofstream(dir / name) << "";
  // Only the two files with the dead id go. The save itself stays, and so does the temporary of
  // other.json, which belongs to another target.
  EXPECT_EQ(engine::RemoveStaleTemporaries(file), 2);
  std::set<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{mine, "save.json", "other.json.tmp-1-0"}));
}

}  // namespace
}  // namespace platformtest
