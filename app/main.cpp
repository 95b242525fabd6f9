// cellbreak: the game in a window, headless, or as a content checker.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/Check.h"
#include "app/Failure.h"
#include "app/Headless.h"
#include "app/Window.h"

namespace {

using engine::Status;

bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || (driver && std::string(driver) == "offscreen");
}

// "WxH" with both sides positive ints; none otherwise.
std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  auto [afterW, e1] = std::from_chars(text.data(), end, w);
  if (e1 != std::errc() || afterW == end || *afterW != 'x') return std::nullopt;
  auto [afterH, e2] = std::from_chars(afterW + 1, end, h);
  if (e2 != std::errc() || afterH != end) return std::nullopt;
  if (w < 1 || h < 1) return std::nullopt;
  return std::pair{w, h};
}

// "" when `text` is a frame count (1 up to the largest 64-bit count), else why not. Checked on the text: the
// option parser would take a larger number as the largest one.
std::string CheckFrames(const std::string& text) {
  std::int64_t frames = 0;
  const char* end = text.data() + text.size();
  auto [after, error] = std::from_chars(text.data(), end, frames);
  if (error != std::errc() || after != end || frames < 1)
    return "expected a whole number of frames from 1 to " + std::to_string(std::numeric_limits<std::int64_t>::max());
  return "";
}

// The content folder when none is given: ./content if there is one, else the one this build was made from.
std::filesystem::path DefaultContent() {
  const std::filesystem::path here = "content";
  return std::filesystem::is_directory(here) ? here : std::filesystem::path(CELLBREAK_SOURCE_CONTENT);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cellbreak;
  CLI::App app{"Cellbreak"};
  RunOptions options;
  options.content = DefaultContent();
  bool headless = false;
  std::string screen;
  app.add_flag("--headless", headless, "run without a window at 1/60 s per frame");
  app.add_option("--frames", options.frames, "frames to run headless")->check(CheckFrames);
  app.add_option("--input", options.input, "input script (headless, or a windowed run, on top of the real pointer)");
  app.add_option("--trace", options.trace, "write the run trace (JSON lines) to this file");
  app.add_option("--seed", options.seed, "seed of the shared random generator");
  app.add_option("--data-dir", options.dataDir, "folder for saves and analytics");
  app.add_option("--content", options.content, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--screen", screen, "virtual screen size WxH for headless runs; window size in a window");
  app.add_flag("--debug", options.debug, "show the debug panel (frame rate, kill, next level); F3 toggles it");
  WindowOptions window;
  app.add_option("--screenshot", window.screenshot, "write frame --frames of the window as PNG to FILE and exit");

  auto* check = app.add_subcommand("check", "validate every content file");
  std::filesystem::path checkContent = options.content;
  check->add_option("--content", checkContent, "content folder")->check(CLI::ExistingDirectory);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);
    return Fail(Status::Failure(e.what()));
  }
  if (check->parsed()) return RunCheck(checkContent);
  if (!screen.empty()) {
    const auto size = ParseScreen(screen);
    if (!size) return Fail(Status::Failure("--screen expects WxH in pixels, e.g. 1080x1920"));
    options.screenWidth = window.width = size->first;
    options.screenHeight = window.height = size->second;
  }
  if (headless) return RunHeadless(options);
  if (!HasDisplay())
    return Fail(Status::Failure("no display found; run `cellbreak --headless --frames 600` instead"));
  window.frames = options.frames;
  return RunWindowed(options, window);
}
