#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cellbreak {

struct RunOptions {
  std::int64_t frames = 600;
  // No --frames: a headless run with an input script lasts until its quit line, or 10 s past its last event.
  bool untilScriptEnds = false;
  std::optional<std::filesystem::path> input;
  std::optional<std::filesystem::path> trace;
  std::optional<std::uint32_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::filesystem::path content = "content";
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool debug = false;  // show the debug panel from the start
  std::optional<int> level;                 // play this level (from 1) instead of the stored one
  std::optional<std::filesystem::path> dump;  // write the live scene there as JSON when the run ends
  bool watch = false;  // restart the level being played when its files change on disk (LevelWatch)
};

// Runs the start scene without a window at 1/60 s per frame; returns the exit code.
int RunHeadless(const RunOptions& options);

}  // namespace cellbreak
