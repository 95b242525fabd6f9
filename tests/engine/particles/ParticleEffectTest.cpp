// Particle effects from content: every key sets its setting and a missing one keeps the default; a broken file
// names the key and what it expected, and loads nothing.
#include <gtest/gtest.h>

#include "engine/particles/ParticleEffect.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;
using contenttest::ContentFixture;
using contenttest::Files;

namespace {

// Use puts the given files behind a Content; Load then returns the effect, or null after adding
// what went wrong to the caller's list.
class ParticleEffects : public ContentFixture {};

TEST_F(ParticleEffects, EveryKeySetsItsSettingAndTheRestKeepTheirDefaults) {
  Content& content = Use({{"particles/full.json", R"({"count": 12, "direction": [0, 0, 2], "spread": 45,
      "speed": [1, 3], "area": [0.5, 0, 0.5], "gravity": -2, "drag": 0.5, "lifetime": [0.25, 2],
      "sizeStart": [0.1, 0.2], "sizeEnd": 4, "colorStart": [1, 0, 0, 1], "colorEnd": [0, 0, 1, 0.5],
      "hueSpread": 0.25, "spin": [-90, 90], "shape": "square", "unscaled": true,
      "stream": {"perSecond": 20, "seconds": 1.5, "offset": [0, 1, 0]}})"},
                          {"particles/empty.json", "{}"}});
  // Both loads share this list, so one check covers the two files.
  std::vector<ContentError> errors;
  const auto full = content.Load<ParticleEffect>("particles/full.json", errors);
  const auto empty = content.Load<ParticleEffect>("particles/empty.json", errors);
  // Both pointers are followed below, so a failed load has to end the test here.
  ASSERT_TRUE(full && empty);
  EXPECT_TRUE(errors.empty());
  // Keys at the top level of the file land in each, those of the nested stream object in stream.
  const BurstSettings& e = full->each;
  EXPECT_EQ(e.count, 12);
  EXPECT_EQ(e.direction, Vec3(0.f, 0.f, 2.f));
  EXPECT_EQ(e.spread, 45.f);
  EXPECT_EQ(e.speed.min, 1.f);
  EXPECT_EQ(e.speed.max, 3.f);
  EXPECT_EQ(e.area, Vec3(0.5f, 0.f, 0.5f));
  EXPECT_EQ(e.gravity, -2.f);
  EXPECT_EQ(e.drag, 0.5f);
  EXPECT_EQ(e.lifetime.min, 0.25f);
  EXPECT_EQ(e.lifetime.max, 2.f);
  EXPECT_EQ(e.sizeStart.max, 0.2f);
  // The end size is a single number, unlike the start size, which is a [least, most] pair.
  EXPECT_EQ(e.sizeEnd, 4.f);
  EXPECT_EQ(e.colorStart, Vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(e.colorEnd, Vec4(0.f, 0.f, 1.f, 0.5f));
  EXPECT_EQ(e.hueSpread, 0.25f);
  // Spin may run below zero, whereas a least speed of -1 is refused in the table further down.
  EXPECT_EQ(e.spin.min, -90.f);
  EXPECT_EQ(e.shape, ParticleShape::Square);
  EXPECT_TRUE(e.unscaled);
  EXPECT_EQ(full->stream.perSecond, 20.f);
  EXPECT_EQ(full->stream.seconds, 1.5f);
  EXPECT_EQ(full->stream.offset, Vec3(0.f, 1.f, 0.f));

  // The expected values are read from fresh structs and not written out as numbers, so changing a
  // default does not break this test.
  const BurstSettings defaults;
  EXPECT_EQ(empty->each.count, defaults.count);
  EXPECT_EQ(empty->each.lifetime.min, defaults.lifetime.min);
  EXPECT_EQ(empty->each.colorEnd, defaults.colorEnd);
  EXPECT_EQ(empty->stream.perSecond, StreamSettings{}.perSecond);
}

// One faulty file: its text, the JSON Pointer to the key at fault, such as /stream/perSecond, and
// a piece of the message that must appear.
struct BadEffect {
  const char* text;
  const char* pointer;
  const char* message;
};

TEST_F(ParticleEffects, ABrokenFileNamesTheKeyAndLoadsNothing) {
  // Each text holds a single fault, because exactly one error is expected. The count 2.5 is in
  // range but not whole, 5000 is whole but too large, and the area [1, -1, 1] has the right length
  // but a negative number. A misspelt key is refused as well, since it would otherwise pass for a
  // missing one and quietly leave the default.
  const BadEffect cases[] = {
      {"[1]", "", "expected an object"},
      {R"({"count": 2.5})", "/count", "expected a whole number in 0..2048"},
      {R"({"count": 5000})", "/count", "expected a whole number in 0..2048"},
      {R"({"spread": 200})", "/spread", "in 0..180"},
      {R"({"speed": [3, 1]})", "/speed", "least <= most"},
      {R"({"speed": [-1, 1]})", "/speed", "at least 0"},
      {R"({"lifetime": [0, 1]})", "/lifetime", "a least lifetime above 0"},
      {R"({"area": [1, -1, 1]})", "/area", "expected [x, y, z]"},
      {R"({"colorStart": [1, 1, 1]})", "/colorStart", "expected [r, g, b, a], each in 0..1"},
      {R"({"colorEnd": [2, 0, 0, 1]})", "/colorEnd", "expected [r, g, b, a], each in 0..1"},
      {R"({"hueSpread": 1.5})", "/hueSpread", "in 0..1"},
      {R"({"shape": "star"})", "/shape", R"(expected "disc" or "square")"},
      {R"({"unscaled": 1})", "/unscaled", "expected true or false"},
      {R"({"gravity": "down"})", "/gravity", "expected a number"},
      {R"({"stream": {"perSecond": -5}})", "/stream/perSecond", "at least 0"},
      {R"({"stream": {"every": 2}})", "/stream/every", "unknown key \"every\""},
      {R"({"stream": 3})", "/stream", "expected an object"},
      {R"({"colour": [1, 1, 1, 1]})", "/colour", "unknown key \"colour\""},
  };
  Files files;
  // Use takes the whole set of files at once, so they are all named first; the loop below must
  // build the same paths to find them.
  for (std::size_t i = 0; i < std::size(cases); ++i) files["particles/p" + std::to_string(i) + ".json"] = cases[i].text;
  Content& content = Use(files);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string path = "particles/p" + std::to_string(i) + ".json";
    // A new list for each file, or errors from earlier files would spoil the count of one.
    std::vector<ContentError> errors;
    EXPECT_EQ(content.Load<ParticleEffect>(path, errors), nullptr) << path;
    // This has to stop the test on failure, as the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u) << path;
    EXPECT_EQ(errors[0].pointer, cases[i].pointer) << path;
    // Only a part of the message is compared, so its remaining wording may change freely.
    EXPECT_NE(errors[0].message.find(cases[i].message), std::string::npos) << errors[0].ToString();
  }
}

}  // namespace
