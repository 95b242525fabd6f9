// Runs the game in a window on a small scene (tests/render/content) and checks the screenshot for what must be
// on it, drawn with desktop OpenGL and with OpenGL ES. The window is the real display when there is one, else SDL's
// offscreen driver, else a virtual X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <vector>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/Display.h"
#include "engine/render/Picture.h"
#include "tests/engine/render/GlApis.h"

using engine::GlApi;
using engine::Picture;

namespace {

constexpr int kNoWindowExitCode = 3;  // cellbreak's code for "no window with OpenGL here"

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Run {
  int code = -1;
  std::string output;
};

// Runs cellbreak with `args` in `environment` (NAME=VALUE words), behind `prefix` (environment or a wrapper),
// collecting what it prints.
Run RunGame(const std::string& prefix, const std::string& args, const std::string& environment) {
  const std::string log = testing::TempDir() + "render_screenshot_" + std::to_string(getpid()) + ".log";
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  // The GL driver leaks at exit and is unloaded before the leak report, so it cannot be suppressed selectively.
  if (!asan.empty()) asan += ':';
  asan += "detect_leaks=0";
  const std::string command = prefix + " env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=" + asan + " " + environment +
                              " " CELLBREAK_EXE " " + args + " >" + log + " 2>&1";
  Run run;
  const int status = std::system(command.c_str());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.output = command + "\n" + text.str();
  return run;
}

struct Shot {
  std::string screen = "540x960";  // points
  GlApi api = GlApi::Automatic;
  std::string environment{};  // NAME=VALUE words for the game
};

// Takes a screenshot of frame `frames` as `shot` says; none when no kind of window can be opened here.
std::optional<Picture> Screenshot(const std::string& file, int frames, std::string& why, const Shot& shot = {}) {
  const std::string args = "--content " RENDER_CONTENT " --screen " + shot.screen + " --frames " +
                           std::to_string(frames) + " --screenshot " + file + (shot.api == GlApi::Es ? " --gles" : "");
  std::vector<std::string> ways;
  if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ways.push_back("");
  ways.push_back("SDL_VIDEODRIVER=offscreen");
  if (OnPath("xvfb-run")) ways.push_back("xvfb-run -a -s '-screen 0 1024x1024x24'");
  for (const std::string& way : ways) {
    const Run run = RunGame(way, args, shot.environment);
    if (run.code == kNoWindowExitCode) {
      why += run.output;
      continue;
    }
    if (run.code != 0) {
      why = "cellbreak failed:\n" + run.output;
      ADD_FAILURE() << why;
      return std::nullopt;
    }
    auto picture = engine::LoadPicture(file);
    if (!picture) {
      ADD_FAILURE() << picture.GetStatus().ToString() << "\n" << run.output;
      return std::nullopt;
    }
    return std::move(*picture);
  }
  return std::nullopt;
}

// ctest runs each test in its own process, perhaps side by side: one file per process and picture.
std::string ShotFile(const std::string& name) {
  return testing::TempDir() + "render_screenshot_" + name + "_" + std::to_string(getpid()) + ".png";
}

// The scene's third frame in a portrait window, drawn with the kind of OpenGL of the parameter; each taken once.
class RenderScreenshot : public testing::TestWithParam<GlApi> {
 protected:
  void SetUp() override {
    auto [taken, fresh] = pictures_.try_emplace(GetParam());
    if (fresh) {
      const std::string name = GetParam() == GlApi::Es ? "es" : "desktop";
      taken->second = Screenshot(ShotFile(name), 3, why_, {.api = GetParam()});
    }
    if (!taken->second && !HasFailure()) GTEST_SKIP() << "no display, offscreen driver or xvfb-run here:\n" << why_;
    picture_ = &*taken->second;
  }
  const Picture* picture_ = nullptr;
  static inline std::map<GlApi, std::optional<Picture>> pictures_;
  static inline std::string why_;
};

using Pixel = Picture::Pixel;

struct Probe {
  const char* what;
  int x, y;  // pixels from the top left of the picture
  std::function<bool(Pixel)> expect;
  const char* expectation;
};

bool Near(Pixel p, int r, int g, int b, int tolerance) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}
bool White(Pixel p) { return Near(p, 255, 255, 255, 3); }

void ExpectProbes(const Picture& p, std::span<const Probe> probes) {
  for (const Probe& probe : probes) {
    const Pixel px = p.At(probe.x, probe.y);
    EXPECT_TRUE(probe.expect(px)) << probe.what << " at (" << probe.x << ", " << probe.y << ") should be "
                                  << probe.expectation << ", is (" << int(px.r) << ", " << int(px.g) << ", "
                                  << int(px.b) << ")";
  }
}

// The scene (tests/render/content/scenes/start.json) seen from its camera, and its canvas at half scale.
const Probe kProbes[] = {
    {"UI image in the top-left corner", 54, 48, [](Pixel p) { return Near(p, 255, 204, 0, 3); }, "its own colour, unlit"},
    {"floor", 162, 576, [](Pixel p) { return p.g > p.r + 40 && p.g > p.b + 40; }, "green"},
    {"wall's front", 270, 307, [](Pixel p) { return p.b > p.r + 60 && p.b > p.g + 40; }, "blue"},
    {"transparent red over the floor", 421, 557, [](Pixel p) { return p.r > p.g + 30 && p.g > 60; }, "red with the green through"},
    {"ground beyond the floor", 270, 155, [](Pixel p) { return p.r > 90 && p.g > 90 && p.b > 70 && p.g >= p.b; },
     "the grey-green ground, not a dark void"},
    {"wall's top", 270, 264, [](Pixel p) { return p.b > 220 && p.g > 120; }, "a light cap over the wall's blue"},
    {"wall's foot", 270, 340, [](Pixel p) { return p.b > 70 && p.b < 125 && p.r < 40; }, "a band darker than its front"},
    {"filled half of the bar", 162, 900, White, "white"},
    {"empty half of the bar", 378, 900, [](Pixel p) { return !White(p); }, "not white"},
    {"texture's top half", 490, 19, [](Pixel p) { return Near(p, 0, 255, 255, 3); }, "cyan (rows not upside down)"},
    {"texture's bottom half", 490, 80, [](Pixel p) { return Near(p, 255, 0, 255, 3); }, "magenta"},
    {"radial quarter, upper right", 515, 145, White, "white (shown)"},
    {"radial quarter, upper left", 465, 145, [](Pixel p) { return !White(p); }, "not white (cut away)"},
    {"radial quarter, lower right", 515, 195, [](Pixel p) { return !White(p); }, "not white (cut away)"},
    {"rounded image's middle", 60, 800, White, "white"},
    {"rounded image's corner", 3, 743, [](Pixel p) { return p.g > p.r + 40; }, "the green floor (cut round)"},
    {"rounded image's lower corner", 118, 858, [](Pixel p) { return p.g > p.r + 40; }, "the green floor"},
    {"shadow under the rounded image", 60, 872, [](Pixel p) { return p.r + p.g + p.b < 120; }, "dark"},
};

TEST_P(RenderScreenshot, ShowsTheSceneAndTheCanvasWhereTheyBelong) {
  const Picture& p = *picture_;
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  ExpectProbes(p, kProbes);
}

// The tiled floor seen head-on along one row of pixels: grout lines cross it at a steady pitch.
TEST_P(RenderScreenshot, TiledFloorShowsGroutAtAnEvenPitch) {
  const Picture& p = *picture_;
  constexpr int kRow = 650, kFrom = 150;  // right of the marker's ring
  std::vector<int> lines;
  bool inLine = false;
  for (int x = kFrom; x < p.width; ++x) {
    const bool grout = p.At(x, kRow).g < 130;  // tiles are green near 170, the grout near 110
    if (grout && !inLine) lines.push_back(x);
    inLine = grout;
  }
  ASSERT_GE(lines.size(), 5u) << "grout lines from x = " << kFrom;
  for (std::size_t i = 2; i < lines.size(); ++i)
    EXPECT_NEAR(lines[i] - lines[i - 1], lines[1] - lines[0], 3) << "line " << i << " at x = " << lines[i];
}

TEST_P(RenderScreenshot, GroupAlphaBlendsTheImageHalfwayOverTheScene) {
  const Picture& p = *picture_;
  const Pixel under = p.At(520, 360), over = p.At(520, 320);  // the floor below the faded image, and through it
  EXPECT_NEAR(over.r, (255 + under.r) / 2, 6);
  EXPECT_NEAR(over.g, (255 + under.g) / 2, 6);
  EXPECT_NEAR(over.b, (255 + under.b) / 2, 6);
}

TEST_P(RenderScreenshot, DrawsTheLabelText) {
  const Picture& p = *picture_;
  // "CELLBREAK", white, centred in the band below the top edge; glyphs leave gaps of the scene between them.
  int white = 0, gaps = 0;
  for (int y = 70; y < 130; ++y)
    for (int x = 120; x < 420; ++x) {
      const Pixel px = p.At(x, y);
      if (Near(px, 255, 255, 255, 20)) ++white;
      if (px.r < 160) ++gaps;
    }
  EXPECT_GT(white, 1500);
  EXPECT_GT(gaps, 5000);
}

INSTANTIATE_TEST_SUITE_P(EachGlApi, RenderScreenshot, testing::ValuesIn(rendertest::kGlApis), rendertest::GlApiName);

// A landscape window draws the scene and the canvas in a centred portrait area (3:4) and fills the sides.
TEST(RenderScreenshotWide, FramesAPortraitAreaBetweenFilledSides) {
  std::string why;
  const std::optional<Picture> shot = Screenshot(ShotFile("wide"), 3, why, {.screen = "960x540"});
  if (!shot) {
    if (!HasFailure()) GTEST_SKIP() << "no display, offscreen driver or xvfb-run here:\n" << why;
    return;
  }
  const Picture& p = *shot;
  ASSERT_EQ(p.width, 960);
  ASSERT_EQ(p.height, 540);
  auto side = [](Pixel px) { return Near(px, 9, 10, 13, 2); };
  auto floor = [](Pixel px) { return px.g > px.r + 40 && px.g > px.b + 40; };
  const Probe probes[] = {
      {"left side", 40, 270, side, "the side colour"},
      {"last column left of the area", 276, 270, side, "the side colour"},
      {"first column of the area", 277, 270, floor, "the green floor"},
      {"last column of the area", 681, 270, floor, "the green floor"},
      {"right side", 920, 270, side, "the side colour"},
      {"window's top-left corner", 10, 10, side, "the side colour, not the canvas"},
      {"area's top-left corner", 290, 20, [](Pixel px) { return Near(px, 255, 204, 0, 3); }, "the UI image"},
  };
  ExpectProbes(p, probes);
}

// Both kinds of OpenGL run the same shaders on the same frame: the pictures may differ by rounding alone.
TEST(RenderScreenshotKinds, DesktopOpenGlAndOpenGlEsDrawTheSameFrame) {
  std::string why;
  const std::optional<Picture> desktop = Screenshot(ShotFile("desktop"), 3, why, {.api = GlApi::Desktop});
  const std::optional<Picture> es = Screenshot(ShotFile("es"), 3, why, {.api = GlApi::Es});
  if (!desktop || !es) {
    if (!HasFailure()) GTEST_SKIP() << "no display, offscreen driver or xvfb-run here:\n" << why;
    return;
  }
  ASSERT_EQ(desktop->rgba.size(), es->rgba.size());
  std::size_t apart = 0;  // channels more than a rounding apart
  for (std::size_t i = 0; i < desktop->rgba.size(); ++i)
    if (std::abs(desktop->rgba[i] - es->rgba[i]) > 8) ++apart;
  EXPECT_LT(apart, desktop->rgba.size() / 1000) << apart << " of " << desktop->rgba.size() << " channels differ";
}

// A safe area of 40 points at the top and 20 at the bottom: both bands are filled with the side colour and the
// canvas, its top-left image included, is laid out in the rest.
TEST(RenderScreenshotSafeArea, KeepsTheSceneAndTheCanvasClearOfTheInsets) {
  std::string why;
  const std::optional<Picture> shot =
      Screenshot(ShotFile("safe"), 3, why, {.environment = "CELLBREAK_SAFE_AREA='40 0 20 0'"});
  if (!shot) {
    if (!HasFailure()) GTEST_SKIP() << "no display, offscreen driver or xvfb-run here:\n" << why;
    return;
  }
  const Picture& p = *shot;
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  auto side = [](Pixel px) { return Near(px, 9, 10, 13, 2); };
  auto image = [](Pixel px) { return Near(px, 255, 204, 0, 3); };
  const Probe probes[] = {
      {"top band, left", 10, 5, side, "the side colour"},
      {"top band, over the image's place", 54, 30, side, "the side colour, not the canvas"},
      {"last row of the top band", 270, 39, side, "the side colour"},
      {"first row below the top band", 270, 41, [&](Pixel px) { return !side(px); }, "the scene"},
      {"bottom band", 270, 950, side, "the side colour"},
      {"the UI image, moved down with the area", 54, 86, image, "its own colour"},
  };
  ExpectProbes(p, probes);
}

}  // namespace
