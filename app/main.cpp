// cellbreak: the game in a window, headless, or as a content checker.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Check.h"
#include "app/ContentFolder.h"
#include "app/Failure.h"
#include "app/Headless.h"
#include "app/Window.h"
#include "engine/core/Quote.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Status;

// The longest command-line message shown whole; a longer one can only come from a huge argument.
constexpr std::size_t kMaxParseMessage = 256;

// Looks only at environment variables and opens nothing, so a display that is named but does not
// answer is found out later, when the window opens. The offscreen driver counts because it draws
// without a display.
bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || (driver && std::string(driver) == "offscreen");
}

// "WxH" with both sides positive ints; none otherwise.
std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  auto [afterW, e1] = std::from_chars(text.data(), end, w);
  // For "1080x1920" the first number stops at the 'x'. The end is tested before the character is
  // read, so "1080" alone is refused without looking past the text.
  if (e1 != std::errc() || afterW == end || *afterW != 'x') return std::nullopt;
  auto [afterH, e2] = std::from_chars(afterW + 1, end, h);
  // The second number must use up the text: "1080x1920px" stops at the 'p' and is refused.
  if (e2 != std::errc() || afterH != end) return std::nullopt;
  // from_chars takes a minus sign, so "-5x10" gets this far and is refused here, as is a side of
  // 0.
  if (w < 1 || h < 1) return std::nullopt;
  return std::pair{w, h};
}

// The window's keys, a line each.
std::string KeyTable() {
  std::string table;
  // Keys are padded to 20 columns so that the uses line up; a longer key text would push its use
  // to the right.
  for (const cellbreak::KeyUse& k : cellbreak::kKeyUses) table += fmt::format("  {:<20}{}\n", k.keys, k.use);
  return table;
}

// What --help tells after the options.
std::string HelpFooter() {
  // The text is broken off twice to insert values the program itself uses: the script's frame
  // limit, which also bounds --frames, and the key table. Changing either changes the help with
  // it.
  return std::string(R"(
Without --headless the game opens a portrait window of 540x960 points. A headless run plays 600 frames on a
1080x1920 screen unless --frames and --screen say otherwise; with an input script and no --frames, it plays up
to the script's quit, or 10 s past its last event. The content folder is the installed one
(share/cellbreak beside the executable's bin/), else ./content, else the source tree's; saves, analytics and
screenshots go to $XDG_DATA_HOME/cellbreak or ~/.local/share/cellbreak unless --data-dir says otherwise.

Input scripts (--input), one event a line, '#' starts a comment; FRAME counts from 1 (to )" +
         std::to_string(engine::InputScript::kMaxFrame) + R"() and
the event applies before that frame; X Y are pixels from the bottom left of the screen:
  FRAME press X Y | FRAME move X Y | FRAME release | FRAME drag X1 Y1 X2 Y2 FRAMES
  FRAME key NAME down | FRAME key NAME up     NAME: left right up down w a s d space enter p escape
  FRAME pause | FRAME resume | FRAME quit

In a window, drag with the mouse or a finger, or use the keys:
)") + KeyTable() + R"(
A window draws with desktop OpenGL 3.3, else OpenGL ES 3.0 (--gles: ES alone). Under a phone's shell it opens
maximised; CELLBREAK_SAFE_AREA="TOP RIGHT BOTTOM LEFT" (screen points, or one size for all) keeps the play area
clear of a notch or rounded corners.

Exit codes: 0 played or content clean, 1 content errors (check), 2 cannot start, 3 no window with OpenGL 3.3 or
OpenGL ES 3.0.
)";
}

// Numbers on the command line are whole decimal numbers from `least` to `most`: leading zeros are dropped, so "08"
// is eight rather than a malformed octal number, and "0x10" or "1e3" are refused rather than read in another base.
// The range is checked on the text, since the option parser would take a larger number as the largest one.
CLI::Validator WholeNumber(std::int64_t least, std::int64_t most) {
  const std::string range = fmt::format("expected a whole number from {} to {}", least, most);
  // The lambda copies the limits and the message because the validator is used after this function
  // has returned. An empty result accepts the text; otherwise the result is the error to show.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        // Letting digits alone through refuses signs, spaces and points before any conversion. The
        // unsigned char parameter matters: isdigit is undefined for a negative char.
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
          return std::isdigit(c);
        });
        std::int64_t value = 0;
        // Text of digits too long for 64 bits fails in from_chars, and a smaller number outside
        // the limits fails the comparisons. With limits 1 and 100, "0" and "101" are both refused
        // with the same message.
        if (!digits || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() ||
            value < least || value > most)
          return range;
        // The option parser converts this rewritten text, not what was typed, which is why the
        // options attach the validator with transform rather than check.
        text = std::to_string(value);
        return "";
      },
      "");
}

}  // namespace

// Binds the options to the fields of two structs, parses, and then takes one of three ways: check
// the content, run headless, or open a window. What a field holds before the parse is its default,
// so defaults must be set first. Combinations that make no sense are refused before any run
// starts.
int main(int argc, char** argv) {
  using namespace cellbreak;
  CLI::App app{"Cellbreak: lead the prisoners out past the guards, in a window, headless, or checking content."};
  app.set_version_flag("--version", std::string("cellbreak ") + CELLBREAK_VERSION, "print the version and exit");
  app.footer(HelpFooter());
  RunOptions options;
  options.content = DefaultContent();
  bool headless = false;
  std::string screen;
  app.add_flag("--headless", headless, "run without a window at 1/60 s per frame");
  app.add_option("--frames", options.frames, "frames to run headless")
      ->transform(WholeNumber(1, engine::InputScript::kMaxFrame));
  app.add_option("--input", options.input, "input script (headless, or a windowed run, on top of the real pointer)");
  app.add_option("--trace", options.trace, "write the run trace (JSON lines) to this file");
  // The seed stays unset when the option is left out, and StartGame then leaves the generator
  // alone; 0 is a seed like any other.
  app.add_option("--seed", options.seed, "seed of the shared random generator")
      ->transform(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
  app.add_option("--data-dir", options.dataDir, "folder for saves and analytics");
  app.add_option("--content", options.content, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--screen", screen, "virtual screen size WxH for headless runs; window size in a window");
  app.add_flag("--debug", options.debug, "show the debug panel (frame rate, kill, next level); F3 toggles it");
  // The upper limit here is only what an int holds. Whether the game has such a level is known
  // once the start scene is built, and StartAtLevel refuses it then.
  app.add_option("--level", options.level, "play level N (from 1) instead of the stored one; the run saves as usual")
      ->transform(WholeNumber(1, std::numeric_limits<int>::max()));
  app.add_option("--dump", options.dump, "when the run ends, write the live scene as JSON to FILE");
  app.add_flag("--watch", options.watch,
               "restart the level when one of its files changes on disk; a broken edit shows its errors and the "
               "last good version plays on");
  WindowOptions window;
  app.add_option("--screenshot", window.screenshot, "write frame --frames of the window as PNG to FILE and exit");
  app.add_option("--record", window.record, "write the input the window received to FILE, as an input script");
  app.add_flag("--fullscreen", window.fullscreen, "start fullscreen (F11 switches in the window)");
  app.add_flag("--gles", window.gles, "draw with OpenGL ES 3.0 (chosen by itself where desktop OpenGL 3.3 is missing)");

  auto* check = app.add_subcommand("check", "validate every content file");
  // The subcommand has a --content of its own, bound to this copy, which starts out as the default
  // folder.
  std::filesystem::path checkContent = options.content;
  check->add_option("--content", checkContent, "content folder")->check(CLI::ExistingDirectory);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive as a ParseError, with exit code 0: exit prints their text
    // and returns 0. Real errors go on to Fail below.
    if (e.get_exit_code() == 0) return app.exit(e);
    // The parser's messages quote whole arguments: only one that is huge is cut.
    const std::string_view what = e.what();
    return Fail(Status::Failure(what.size() <= kMaxParseMessage ? std::string(what) : engine::Shorten(what)));
  }
  // Comes before the other options are examined, so a content check needs no display.
  if (check->parsed()) return RunCheck(checkContent);
  if (!screen.empty()) {
    const auto size = ParseScreen(screen);
    if (!size) return Fail(Status::Failure("--screen expects WxH in pixels, e.g. 1080x1920"));
    // One size serves both kinds of run: the virtual screen when headless, the window otherwise.
    // "1080x1920" gives width 1080 and height 1920.
    options.screenWidth = window.width = size->first;
    options.screenHeight = window.height = size->second;
  }
  // Counts the option on the command line instead of looking at its value, so that --frames given
  // with its default number still limits the run. When this is true, LoadInputScript loads the
  // script without passing a frame limit.
  options.untilScriptEnds = options.input && app.count("--frames") == 0;
  if (headless) {
    if (window.record) return Fail(Status::Failure("--record records a window; leave out --headless"));
    if (window.screenshot)
      return Fail(Status::Failure("--screenshot pictures a window; leave out --headless (SDL_VIDEODRIVER=offscreen "
                                  "draws one without a display)"));
    return RunHeadless(options);
  }
  // Tested only here, after the headless run and the check have returned, since neither opens a
  // window.
  if (!HasDisplay())
    return Fail(Status::Failure("no display found; run `cellbreak --headless --frames 600` instead"));
  // The window's loop reads this copy only with --screenshot, where it is the frame to save:
  // --frames 30 saves the picture after the 30th frame.
  window.frames = options.frames;
  return RunWindowed(options, window);
}
