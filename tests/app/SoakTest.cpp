// Every level of the start scene, played for a long run of seeded random input mixed with its recorded solution,
// under the sanitizers: no report, wins and losses reached, and memory that does not grow with the run's length.
// CELLBREAK_SOAK_FRAMES sets the frames of each level's long run (default 15000).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = CELLBREAK_CONTENT_DIR;

// The levels in the order the start scene lists them.
std::vector<std::string> Levels() {
  const auto scene = nlohmann::json::parse(std::ifstream(kContent / "scenes/start.json"));
  for (const auto& child : scene["children"])
    for (const auto& component : child.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "LevelManager") return component["prefabsLevels"];
  return {};
}

// The recorded solution of `level` ("levels/first_steps.json" -> levels/first_steps.win.txt), or "" when there is none;
// `last` gets its last frame.
std::string Solution(const std::string& level, std::int64_t& last) {
  fs::path file = kContent / level;
  file.replace_extension(".win.txt");
  std::ifstream in(file);
  std::string text, line;
  last = 0;
  while (std::getline(in, line)) {
    text += line + "\n";
    std::int64_t frame;
    if (std::istringstream(line) >> frame) last = std::max(last, frame);
  }
  return text;
}

// Taps, drags and now and then a pause, at random places of a 1080x1920 screen, from frame `from` to `to`.
std::string RandomInput(std::int64_t from, std::int64_t to, unsigned seed) {
  std::mt19937 random(seed);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string s;
  for (std::int64_t frame = from + between(1, 30); frame < to; frame += between(2, 40)) {
    const int kind = between(0, 99);
    const int x = between(0, 1080), y = between(0, 1920);
    if (kind < 30) {
      s += std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n";
      s += std::to_string(++frame) + " release\n";
    } else if (kind < 97) {
      const int frames = between(1, 120);
      s += std::to_string(frame) + " drag " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(between(0, 1080)) + " " + std::to_string(between(0, 1920)) + " " + std::to_string(frames) +
           "\n";
      frame += frames + 1;
    } else {
      s += std::to_string(frame) + " pause\n" + std::to_string(frame + 1) + " resume\n";
      ++frame;
    }
  }
  return s;
}

struct Played {
  int status = -1;
  long peakKb = 0;
  std::vector<std::string> channels;
};

// Runs the executable headless for `frames` from level `number` (from 1) with `script`; reads the channels back.
Played Play(const fs::path& folder, int number, std::int64_t frames, const std::string& script) {
  fs::remove_all(folder);
  fs::create_directories(folder / "data" / "Saves");
  std::ofstream(folder / "data" / "Saves" / "PlayerData.json") << R"({"level": )" << number << R"(, "money": 0})";
  std::ofstream(folder / "input.txt") << script;
  const std::vector<std::string> args = {CELLBREAK_EXE, "--headless", "--frames", std::to_string(frames), "--input",
                                         (folder / "input.txt").string(), "--trace", (folder / "trace.jsonl").string(),
                                         "--data-dir", (folder / "data").string(), "--content", kContent.string(),
                                         "--seed", std::to_string(number)};
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open((folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // A small quarantine of freed memory, so that the peak measures the game rather than the sanitizer's cache.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", ((asan ? std::string(asan) + ":" : std::string()) + "quarantine_size_mb=16").c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  Played run;
  rusage usage{};
  ::wait4(child, &run.status, 0, &usage);
  run.peakKb = usage.ru_maxrss;
  std::ifstream trace(folder / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) {
    const auto record = nlohmann::json::parse(line);
    if (record.contains("channel")) run.channels.push_back(record["channel"]);
  }
  return run;
}

int Count(const Played& run, const std::string& channel) {
  return static_cast<int>(std::count(run.channels.begin(), run.channels.end(), channel));
}

TEST(Soak, EveryLevelPlaysLongWithoutAReportWinsLosesAndKeepsItsMemory) {
  const char* configured = std::getenv("CELLBREAK_SOAK_FRAMES");
  const std::int64_t frames = configured ? std::atoll(configured) : 15000;
  const std::vector<std::string> levels = Levels();
  ASSERT_FALSE(levels.empty());
  const fs::path folder = fs::temp_directory_path() / ("cellbreak-soak-" + std::to_string(::getpid()));
  int wins = 0, losses = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]);
    const int number = static_cast<int>(i) + 1;
    std::int64_t solved = 0;
    const std::string solution = Solution(levels[i], solved);
    // The solution first, then random input on whatever follows; the short run is the same input cut off.
    auto script = [&](std::int64_t to) { return solution + RandomInput(solved + 60, to, number); };
    const Played small = Play(folder, number, frames / 5, script(frames / 5));
    const Played full = Play(folder, number, frames, script(frames));
    for (const Played* run : {&small, &full}) {
      EXPECT_TRUE(WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0)
          << "status " << run->status << "; see " << (folder / "out.txt");
    }
    EXPECT_GT(Count(full, "LevelManager.OnLevelLoaded"), 0);
    // Five times the frames may take a little more memory (allocator slack), not more with every frame.
    EXPECT_LT(full.peakKb, small.peakKb * 21 / 20 + 16 * 1024) << "KB after " << frames / 5 << " and " << frames;
    wins += Count(full, "FinishScene.OnWin");
    losses += Count(full, "LoseOverlay.OnLose");
    std::printf("%s: %lld frames, %d wins, %d losses, peak %ld KB (%ld KB after %lld frames)\n", levels[i].c_str(),
                static_cast<long long>(frames), Count(full, "FinishScene.OnWin"), Count(full, "LoseOverlay.OnLose"),
                full.peakKb, small.peakKb, static_cast<long long>(frames / 5));
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
  fs::remove_all(folder);
}

}  // namespace
