// Text set in type: a picture holds what fits of the text within the largest picture, however long the text.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Text.h"

namespace {

using engine::TextSetter;

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(TextSetter, APictureHoldsWhatFitsOfAnyText) {
  TextSetter setter(RENDER_CONTENT "/fonts/LeagueSpartan-ExtraBold.otf");
  ASSERT_TRUE(setter.Ready()) << setter.OpenStatus().ToString();
  struct Case {
    const char* name;
    std::string text;
    float lineHeight;
  };
  // The two-byte case is 5000 letters in 10,000 bytes, and 0xff can't occur in UTF-8, so the case
  // after it is 20,000 malformed bytes that must still give a picture. The last case uses the
  // largest line height that is accepted.
  const Case cases[] = {
      {"one line of 108,000 letters", std::string(108000, 'W'), 40.f},
      {"5,000 lines", Repeat("GO\n", 5000), 40.f},
      {"wide letters of two bytes", Repeat("\xc3\x89", 5000), 300.f},
      {"bytes that are no UTF-8", std::string(20000, '\xff'), 100.f},
      {"one line as tall as the picture", "GO", static_cast<float>(TextSetter::kMaxHeight)},
  };
  for (const Case& c : cases) {
    engine::Picture picture;
    ASSERT_TRUE(setter.Render(c.text, c.lineHeight, engine::TextAlign::Center, picture)) << c.name;
    EXPECT_GT(picture.width, 0) << c.name;
    EXPECT_LE(picture.width, TextSetter::kMaxWidth) << c.name;
    EXPECT_LE(picture.height, TextSetter::kMaxHeight) << c.name;
  }
  engine::Picture untouched;
  // A line taller than the largest picture can't be set at all, so Render returns false one unit
  // above the height that the last case just passed, and leaves the picture's width at 0.
  EXPECT_FALSE(setter.Render("GO", TextSetter::kMaxHeight + 1.f, engine::TextAlign::Left, untouched));
  EXPECT_EQ(untouched.width, 0);
}

TEST(TextSetter, ATextThatFitsIsSetWhole) {
  TextSetter setter(RENDER_CONTENT "/fonts/LeagueSpartan-ExtraBold.otf");
  ASSERT_TRUE(setter.Ready()) << setter.OpenStatus().ToString();
  engine::Picture one, three, wider;
  ASSERT_TRUE(setter.Render("GO", 40.f, engine::TextAlign::Left, one));
  ASSERT_TRUE(setter.Render("GO\nGO\nGO\n", 40.f, engine::TextAlign::Left, three));
  ASSERT_TRUE(setter.Render("GO GO GO", 40.f, engine::TextAlign::Left, wider));
  // A lower bound, so it holds whether or not the closing newline adds an empty fourth line.
  EXPECT_GE(three.height, 3 * one.height);
  // Strictly more than three words wide, as the two spaces take room too.
  EXPECT_GT(wider.width, 3 * one.width);
}

}  // namespace
