// The executable's exit codes: 0 for a run or a clean check, 1 for a check that finds errors, 2 with a line on
// standard error for each thing that keeps a run from starting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One run of the executable and what it must leave behind. The members after `code` have defaults,
// so a row goes only as far as the last one it changes.
struct Case {
  const char* name;
  // {content}: the shipped content; {broken}, {twice}, {badlayers}, {nostart}, {vast}: faulty ones; {dir}: a folder
  const char* args;
  int code;
  std::size_t errorLines = 1;  // on standard error, when the code is 2
  bool played = false;         // the game ran, so its log lines share standard error with the failures
  const char* says = "";       // a failure line holds this
  bool window = false;         // runs in a window of SDL's offscreen driver; skipped where none opens
  // GoogleTest finds this through the argument's type and prints the command line for a case
  // instead of its raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.args; }
};

// The exit code by which a window case learns that no window opens here; it lies outside the 0 to
// 2 that the cases expect.
constexpr int kNoWindowExitCode = 3;

// GoogleTest constructs the fixture anew for each case, so the files below are written again every
// time and what one run leaves there does not reach the next.
class CommandLine : public ::testing::TestWithParam<Case> {
 protected:
  CommandLine() {
    fs::create_directories(folder / "broken" / "scenes");
    std::ofstream(folder / "broken" / "scenes" / "start.json") << R"({"name": "Start", "components": [{"type": "Nope"}]})";
    fs::create_directories(folder / "twice" / "scenes");
    // Two unknown types in one scene: a run that stopped at the first would print one line where
    // EveryContentError expects two.
    std::ofstream(folder / "twice" / "scenes" / "start.json")
        << R"({"name": "Start", "components": [{"type": "Nope"}, {"type": "Nor"}]})";
    fs::create_directories(folder / "badlayers" / "scenes");
    std::ofstream(folder / "badlayers" / "scenes" / "start.json") << R"({"name": "Start"})";
    std::ofstream(folder / "badlayers" / "layers.json") << R"({"Default": 0, "Floor": 40})";
    fs::create_directories(folder / "nostart" / "levels");
    // A level but no scenes folder, so there is nothing to start from.
    std::ofstream(folder / "nostart" / "levels" / "level.json") << R"({"name": "Level"})";
    // A plain open of a pipe for reading waits until something opens it for writing. Nothing here
    // does, so a run that opened it that way would hang instead of exiting with 2.
    mkfifo((folder / "pipe").c_str(), 0600);
    std::ofstream(folder / "file") << "a file where the data folder should be";
    std::ofstream(folder / "late.txt") << "1 press 10 10\n9223372036854775807 release\n";
    // A byte order mark before the first comment and a carriage return at each line's end, as some
    // editors save text; the run must accept both and exit with 0.
    std::ofstream(folder / "marked.txt") << "\xEF\xBB\xBF# expect nothing\r\n2 press 10 10\r\n3 release\r\n";
  }

  // Puts real paths and values in place of the names in braces. The copy of the whole shipped
  // content is made only for a case that asks for it, as it would slow down all the others.
  std::string Expand(std::string args) const {
    if (args.find("{vast}") != std::string::npos) {
      // The shipped content with one of its textures declaring 65535 x 65535 pixels in a file of 45 bytes.
      fs::copy(CELLBREAK_CONTENT_DIR, folder / "vast", fs::copy_options::recursive);
      // The length is passed because the data holds zero bytes: a string made from the pointer
      // alone would end before the first of them, after 8 bytes.
      std::ofstream(folder / "vast" / "textures" / "hand.png", std::ios::binary)
          << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0\0\0\0\0"
                         "\0\0\0\0IEND\xae\x42\x60\x82", 45);
    }
    const std::pair<std::string, std::string> names[] = {
        {"{content}", CELLBREAK_CONTENT_DIR}, {"{broken}", (folder / "broken").string()},
        {"{twice}", (folder / "twice").string()},
        {"{badlayers}", (folder / "badlayers").string()}, {"{nostart}", (folder / "nostart").string()},
        {"{vast}", (folder / "vast").string()}, {"{huge}", std::string(100000, 'x')},
        {"{dir}", folder.string()}};
    // Each search starts again from the front, so a name used several times is replaced every
    // time, as {dir} is in the recording cases. A value must therefore not contain its own name,
    // or the loop would not end.
    for (auto& [key, value] : names)
      for (auto at = args.find(key); at != std::string::npos; at = args.find(key)) args.replace(at, key.size(), value);
    return args;
  }

  // Declared before `folder`, which is initialised from it: members are initialised in the order
  // of their declaration.
  testsupport::TempDir temp;
  fs::path folder = temp.Path();
};

TEST_P(CommandLine, ExitsWithItsCodeAndAnErrorLineForEachFailure) {
  const Case& c = GetParam();
  const fs::path err = folder / "err.txt";
  // The GL driver leaks at exit, after the leak report has started, so a window run reports no leaks.
  const std::string window =
      c.window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " : "";
  // Standard output is dropped and standard error goes to a file, which is read back once the run
  // is over.
  const std::string command =
      window + std::string(CELLBREAK_EXE) + " " + Expand(c.args) + " > /dev/null 2> " + err.string();
  const int status = std::system(command.c_str());
  // The status comes from the shell and holds an exit code only if the shell ended normally. A
  // crash of the executable can still pass here, as the shell may report it as 128 plus the
  // signal's number; the comparison of codes then fails.
  ASSERT_TRUE(WIFEXITED(status)) << command;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  // Tested before the expected code, so a machine without an offscreen window skips the case
  // instead of failing it. A headless case that exits with 3 still fails.
  if (c.window && WEXITSTATUS(status) == kNoWindowExitCode) GTEST_SKIP() << "no offscreen window here: " << text.str();
  EXPECT_EQ(WEXITSTATUS(status), c.code) << command << "\nstderr: " << text.str();
  if (c.code != 2) return;
  std::size_t lines = 0;
  bool said = false;
  for (std::string line; std::getline(text, line);) {
    // Searching backwards from position 0 can match only at the line's start, so this is a test
    // for the prefix.
    const bool failure = line.rfind("cellbreak: ", 0) == 0;
    // Unless the game was played, every line on standard error has to be a failure line.
    EXPECT_TRUE(failure || c.played) << "stderr: " << text.str();
    lines += failure;
    EXPECT_LT(line.size(), 512u) << "a failure line quotes its input at length";
    // Only failure lines count, so a log line with the same words does not satisfy the case.
    said = said || (failure && line.find(c.says) != std::string::npos);
  }
  EXPECT_EQ(lines, c.errorLines) << "stderr: " << text.str();
  EXPECT_TRUE(said) << "no failure line says \"" << c.says << "\"; stderr: " << text.str();
}

// The first member becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Several rows sit just past a limit: seed 4294967296 is one more than 32
// bits hold, and 1000000000000001 frames one more than the longest run. 008 and 09 are no octal
// numbers, so exit code 0 shows they are read as decimal. /dev/full opens but refuses every write,
// so its trace and recording rows allow for log lines of a game that ran; a recording below
// {dir}/file, which is no folder, must fail without any.
constexpr Case kCases[] = {
    {"Run", "--headless --frames 3 --content {content} --data-dir {dir}/data", 0},
    {"UnknownOption", "--headless --frames 3 --content {content} --bogus", 2},
    {"FramesNotANumber", "--headless --frames many --content {content}", 2},
    {"ScreenNotWxH", "--headless --frames 3 --content {content} --screen 10", 2},
    {"ScreenTooLarge", "--headless --frames 3 --content {content} --screen 99999999999x10", 2},
    {"InputMissing", "--headless --frames 3 --content {content} --input {dir}/none.txt", 2},
    {"InputIsAFolder", "--headless --frames 3 --content {content} --input {dir}", 2},
    {"InputIsADevice", "--headless --frames 3 --content {content} --input /dev/zero", 2},
    {"InputIsAPipeWithoutAWriter", "--headless --frames 3 --content {content} --input {dir}/pipe", 2},
    {"FramesBeyond64Bits", "--headless --frames 99999999999999999999 --content {content}", 2},
    {"TraceToAFullDevice", "--headless --frames 3 --content {content} --data-dir {dir}/data --trace /dev/full", 2, 1, true},
    {"DataFolderCannotBeWritten", "--headless --frames 3 --content {content} --data-dir {dir}/file", 2, 1, true},
    {"BadContent", "--headless --frames 3 --content {broken}", 2},
    {"EveryContentError", "--headless --frames 3 --content {twice}", 2, 2},
    {"BadLayerTable", "--headless --frames 3 --content {badlayers} --data-dir {dir}/data", 2},
    {"LevelBeyondTheLast", "--headless --frames 3 --content {content} --data-dir {dir}/data --level 99", 2},
    {"LevelZero", "--headless --frames 3 --content {content} --level 0", 2, 1, false,
     "--level: expected a whole number from 1 to 2147483647"},
    {"NumbersWithLeadingZerosAreDecimal", "--headless --frames 008 --seed 09 --content {content} --data-dir {dir}/data --level 09", 0},
    {"LevelInHexadecimal", "--headless --frames 3 --content {content} --level 0x0c", 2, 1, false,
     "--level: expected a whole number from 1 to 2147483647"},
    {"AHugeUnknownOption", "--headless --frames 3 --content {content} --{huge}", 2, 1, false,
     "The following argument was not expected: --xxx"},
    {"SeedInHexadecimal", "--headless --frames 3 --content {content} --seed 0x10", 2, 1, false,
     "--seed: expected a whole number from 0 to 4294967295"},
    {"SeedBeyond32Bits", "--headless --frames 3 --content {content} --seed 4294967296", 2, 1, false,
     "--seed: expected a whole number from 0 to 4294967295"},
    {"FramesWithAnExponent", "--headless --frames 1e3 --content {content}", 2, 1, false,
     "--frames: expected a whole number from 1 to 1000000000000000"},
    {"FramesBeyondTheLongestRun", "--headless --frames 1000000000000001 --content {content}", 2, 1, false,
     "--frames: expected a whole number from 1 to 1000000000000000"},
    {"InputEventBeyondTheLongestRun", "--headless --content {content} --data-dir {dir}/data --input {dir}/late.txt", 2,
     1, false, "late.txt line 2: frame numbers end at 1000000000000000"},
    {"InputWithAByteOrderMarkAndCarriageReturns",
     "--headless --content {content} --data-dir {dir}/data --input {dir}/marked.txt", 0},
    {"RecordWithoutAWindow", "--headless --frames 3 --content {content} --record {dir}/input.txt", 2},
    {"ScreenshotWithoutAWindow", "--headless --frames 3 --content {content} --screenshot {dir}/shot.png", 2, 1, false,
     "--screenshot pictures a window"},
    {"DumpIntoAFolder", "--headless --frames 1 --content {content} --data-dir {dir}/data --dump {dir}", 2},
    {"DumpOverAPipe", "--headless --frames 1 --content {content} --data-dir {dir}/data --dump {dir}/pipe", 2, 1, true,
     "not a regular file"},
    {"ScreenshotToAFullDevice", "--frames 2 --content {content} --data-dir {dir}/data --screenshot /dev/full", 2, 1,
     true, "not a regular file", true},
    {"ScreenshotIntoAFolderThatIsAFile",
     "--frames 2 --content {content} --data-dir {dir}/data --screenshot {dir}/file/shot.png", 2, 1, true, "shot.png",
     true},
    {"RecordToAFullDevice",
     "--frames 2 --content {content} --data-dir {dir}/data --screenshot {dir}/shot.png --record /dev/full", 2, 1, true,
     "cannot write the recording: /dev/full", true},
    {"RecordIntoAFolderThatIsAFile",
     "--frames 2 --content {content} --data-dir {dir}/data --screenshot {dir}/shot.png --record {dir}/file/input.txt",
     2, 1, false, "cannot write the recording", true},
    {"CheckClean", "check --content {content}", 0},
    {"CheckErrors", "check --content {broken}", 1},
    {"CheckWithoutAStartScene", "check --content {nostart}", 1},
    {"CheckAVastPicture", "check --content {vast}", 1},
};

// Names each test after its row, so a failure reads CommandLine and LevelZero rather than a row's
// index.
INSTANTIATE_TEST_SUITE_P(Cellbreak, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
