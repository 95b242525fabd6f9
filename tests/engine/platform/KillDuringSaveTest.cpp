// A process killed at random moments while it replaces a file leaves the old or the new file whole, and the
// temporary file it may leave is removed by the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

namespace platformtest {
namespace {

constexpr std::size_t kSize = 256 * 1024;  // large enough for a kill to land inside the write

// Version k of the file: kSize copies of one letter.
std::string Version(int k) { return std::string(kSize, static_cast<char>('a' + k % 26)); }

bool Whole(const std::string& text) {
  return text.size() == kSize && text.find_first_not_of(text[0]) == std::string::npos;
}

TEST(KillDuringSave, TheFileIsAlwaysTheOldOrTheNewWholeFile) {
  testsupport::TempDir dir;
  const auto file = dir / "save.json";
  ASSERT_TRUE(engine::WriteFileAtomic(file, Version(0)));
  std::mt19937 random(20);
  int kills = 0, changed = 0;
  char last = 'a';
  for (int round = 0; round < 200; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (int k = round + 1;; ++k) (void)engine::WriteFileAtomic(file, Version(k));
    }
    const timespec wait{0, std::uniform_int_distribution<long>(0, 3'000'000)(random)};
    ::nanosleep(&wait, nullptr);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    kills += WIFSIGNALED(status);

    const std::optional<std::string> text = engine::ReadFile(file);
    ASSERT_TRUE(text && Whole(*text)) << "round " << round << ": " << (text ? text->size() : 0) << " bytes";
    changed += (*text)[0] != last;
    last = (*text)[0];
    engine::RemoveStaleTemporaries(file);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "round " << round;
  }
  EXPECT_EQ(kills, 200);
  EXPECT_GT(changed, 0) << "no kill came after a completed write: the test did not test";
}

}  // namespace
}  // namespace platformtest
