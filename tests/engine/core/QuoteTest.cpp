/*
 * Checks that Quote and Shorten keep text of up to kQuotedBytes bytes whole and cut longer text to
 * a prefix followed by its full size in bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Quote.h"

namespace {

TEST(Quote, ShowsShortInputWholeAndLongInputAsAPrefixWithItsLength) {
  const std::string limit(engine::kQuotedBytes, 'a');
  // 3 << 20 is 3145728, the size expected below.
  const std::string huge(3 << 20, 'x');
  // Two-byte characters straddling the limit: the cut goes before the one that would be split.
  const std::string accents = std::string(engine::kQuotedBytes - 1, 'a') + "\xC3\xA9\xC3\xA9";
  // The accented text has 63 + 4 = 67 bytes. Byte 64 is the first half of an accent, so only 63
  // letters stay.
  const struct {
    std::string text;
    std::string quoted;
    std::string shortened;
  } cases[] = {
      {"", "\"\"", ""},
      {"Wall", "\"Wall\"", "Wall"},
      {limit, "\"" + limit + "\"", limit},
      {limit + "b", "\"" + limit + "...\" (65 bytes)", limit + "... (65 bytes)"},
      {huge, "\"" + std::string(engine::kQuotedBytes, 'x') + "...\" (3145728 bytes)",
       std::string(engine::kQuotedBytes, 'x') + "... (3145728 bytes)"},
      {accents, "\"" + std::string(engine::kQuotedBytes - 1, 'a') + "...\" (67 bytes)",
       std::string(engine::kQuotedBytes - 1, 'a') + "... (67 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Quote(c.text), c.quoted) << c.text.size();
    EXPECT_EQ(engine::Shorten(c.text), c.shortened) << c.text.size();
  }
}

}  // namespace
