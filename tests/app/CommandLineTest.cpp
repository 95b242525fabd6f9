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

namespace {

namespace fs = std::filesystem;

// One row of the table: a command line and what must come of it. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Case {
  const char* name;
  // {content}: the shipped content; {broken}, {twice}, {badlayers}, {nostart}: faulty ones; {dir}: a folder
  const char* args;
  int code;
  std::size_t errorLines = 1;  // on standard error, when the code is 2
  bool played = false;         // the game ran, so its log lines share standard error with the failures
  // GoogleTest finds this by argument-dependent lookup and prints the arguments for a failed case
  // instead of raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.args; }
};

// Gives each case a temporary folder of its own, filled before the test and removed after it, so
// no saved data or error text passes from one case to another.
class CommandLine : public ::testing::TestWithParam<Case> {
 protected:
  CommandLine() {
    std::string pattern = (fs::temp_directory_path() / "cellbreak-cli-XXXXXX").string();
    // mkdtemp writes the unique ending over the six X's in place, so the pattern has to be a
    // writable string.
    folder = mkdtemp(pattern.data());
    fs::create_directories(folder / "broken" / "scenes");
    std::ofstream(folder / "broken" / "scenes" / "start.json") << R"({"name": "Start", "components": [{"type": "Nope"}]})";
    // Two bad components in one scene: EveryContentError expects a line for each, so loading must
    // not stop at the first.
    fs::create_directories(folder / "twice" / "scenes");
    std::ofstream(folder / "twice" / "scenes" / "start.json")
        << R"({"name": "Start", "components": [{"type": "Nope"}, {"type": "Nor"}]})";
    fs::create_directories(folder / "badlayers" / "scenes");
    std::ofstream(folder / "badlayers" / "scenes" / "start.json") << R"({"name": "Start"})";
    std::ofstream(folder / "badlayers" / "layers.json") << R"({"Default": 0, "Floor": 40})";
    fs::create_directories(folder / "nostart" / "levels");
    std::ofstream(folder / "nostart" / "levels" / "level.json") << R"({"name": "Level"})";
    // A plain open of a pipe for reading waits until a writer comes, and none does here; a program
    // that opened it so would hang the test.
    mkfifo((folder / "pipe").c_str(), 0600);
    std::ofstream(folder / "file") << "a file where the data folder should be";
  }
  ~CommandLine() override { fs::remove_all(folder); }

  std::string Expand(std::string args) const {
    const std::pair<std::string, std::string> names[] = {
        {"{content}", CELLBREAK_CONTENT_DIR}, {"{broken}", (folder / "broken").string()},
        {"{twice}", (folder / "twice").string()},
        {"{badlayers}", (folder / "badlayers").string()}, {"{nostart}", (folder / "nostart").string()},
        {"{dir}", folder.string()}};
    // Each search starts again from the front, which ends only because no replacement contains its
    // own key. "{dir}/data" becomes the temporary folder's path followed by "/data".
    for (auto& [key, value] : names)
      for (auto at = args.find(key); at != std::string::npos; at = args.find(key)) args.replace(at, key.size(), value);
    return args;
  }

  fs::path folder;
};

TEST_P(CommandLine, ExitsWithItsCodeAndAnErrorLineForEachFailure) {
  const Case& c = GetParam();
  const fs::path err = folder / "err.txt";
  // The shell splits this line at spaces, so the expanded paths must hold none.
  const std::string command =
      std::string(CELLBREAK_EXE) + " " + Expand(c.args) + " > /dev/null 2> " + err.string();
  const int status = std::system(command.c_str());
  // The exit code below has a meaning only when the shell ended normally and not by a signal.
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), c.code) << command;
  if (c.code != 2) return;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  std::size_t lines = 0;
  for (std::string line; std::getline(text, line);) {
    // With position 0, rfind can match at the start of the line only.
    const bool failure = line.rfind("cellbreak: ", 0) == 0;
    EXPECT_TRUE(failure || c.played) << "stderr: " << text.str();
    lines += failure;
  }
  EXPECT_EQ(lines, c.errorLines) << "stderr: " << text.str();
}

// Rows without the last two values expect, for code 2, one error line and no play. /dev/full opens
// but refuses writes, so that trace fails once the game is running and its log lines are allowed.
// 008 and 09 are not valid octal numbers, which would show up a reader that takes a leading zero
// for octal.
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
    {"LevelZero", "--headless --frames 3 --content {content} --level 0", 2},
    {"NumbersWithLeadingZerosAreDecimal", "--headless --frames 008 --seed 09 --content {content} --data-dir {dir}/data --level 09", 0},
    {"RecordWithoutAWindow", "--headless --frames 3 --content {content} --record {dir}/input.txt", 2},
    {"DumpIntoAFolder", "--headless --frames 1 --content {content} --data-dir {dir}/data --dump {dir}", 2},
    {"CheckClean", "check --content {content}", 0},
    {"CheckErrors", "check --content {broken}", 1},
    {"CheckWithoutAStartScene", "check --content {nostart}", 1},
};

INSTANTIATE_TEST_SUITE_P(Cellbreak, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
