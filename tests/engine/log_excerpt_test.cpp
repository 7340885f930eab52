/*
 * Checks that Excerpt makes text fit for a log line by turning control characters into visible
 * escapes and cutting long input.
 */
#include "engine/base/log_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::log {
namespace {

TEST(LogExcerpt, KeepsShortTextsAndEscapesControlCharacters) {
  EXPECT_EQ(Excerpt("plain text"), "plain text");
  EXPECT_EQ(Excerpt(""), "");
  EXPECT_EQ(Excerpt("a\nb\r\tc\x1b[0m\x7f"), "a\\nb\\r\\tc\\x1b[0m\\x7f");
  EXPECT_EQ(Excerpt(std::string("nul\0end", 7)), "nul\\x00end");
  EXPECT_EQ(Excerpt("zoned 12:00 \xc3\xa9t\xc3\xa9"), "zoned 12:00 \xc3\xa9t\xc3\xa9");
}

TEST(LogExcerpt, CutsLongTextsOnACharacterBoundaryAndSaysHowLongTheyWere) {
  // The limit and the reported length count source bytes, so a text of exactly four bytes is not
  // cut at 4.
  EXPECT_EQ(Excerpt("abcdefgh", 4), "abcd... (8 bytes in all)");
  EXPECT_EQ(Excerpt("abcd", 4), "abcd");
  // "\xc3\xa9" is one character: a cut after its first byte steps back before it.
  EXPECT_EQ(Excerpt("abc\xc3\xa9xyz", 4), "abc... (8 bytes in all)");
  EXPECT_EQ(Excerpt(std::string(100'000, 'x')).size(),
            kDefaultExcerptChars + std::string("... (100000 bytes in all)").size());
}

}  // namespace
}  // namespace engine::log
