#include "zelvo/text/text_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zelvo::text::utf16_from_utf8;
using zelvo::text::utf8_from_utf16;

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"430000", u"430000"},
      {"\xE6\x8E\xA5\xE6\x94\xB6", u"接收"},
      {"\xF0\x9F\x98\x80", u"😀"},                        // a pair of surrogates
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"\x80", u"\uFFFD"},                                // stray continuation
      {"\xBF\x80", u"\uFFFD\uFFFD"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, four bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate written out
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"\xE6\x8E", u"\uFFFD"},                            // cut off at the end
      {"\xE6\x8E" "4", u"\uFFFD" "4"},                    // cut off by a digit
      {"\xF0\x9F\x98" "x", u"\uFFFD" "x"},
      {"\xE6\xE6\x8E\xA5", u"\uFFFD接"},                  // a new lead ends the old one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16);
  }
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(utf8_from_utf16(std::u16string(u"\xD800", 1)), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8_from_utf16(std::u16string(u"\xDC00" u"a\xD83D", 3)), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
  EXPECT_EQ(utf8_from_utf16(u"接收 😀"), "\xE6\x8E\xA5\xE6\x94\xB6 \xF0\x9F\x98\x80");
}

// Every scalar value survives both conversions.
TEST(Utf8, EveryCodePointRoundTrips) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8;
    zelvo::text::append_utf8(utf8, c);
    const std::u16string utf16 = utf16_from_utf8(utf8);
    ASSERT_EQ(utf16.size(), c < 0x10000 ? 1u : 2u) << static_cast<unsigned>(c);
    ASSERT_EQ(utf8_from_utf16(utf16), utf8) << static_cast<unsigned>(c);
  }
}

}  // namespace
