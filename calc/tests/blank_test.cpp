#include "zelvo/blank.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using zelvo::is_blank;
using zelvo::trim_blanks;

// A code point below U+10000 in UTF-8, as the Unicode standard's table of
// bit patterns gives it.
std::string utf8(char32_t c) {
  if (c < 0x80) return {static_cast<char>(c)};
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// Each character of the Basic Multilingual Plane, twice around a digit, is
// trimmed off exactly when it is a blank, in UTF-16 and in UTF-8 alike.
TEST(TrimBlanks, EveryCharacterGoesExactlyWhenItIsABlank) {
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const char16_t unit = static_cast<char16_t>(c);
    const std::u16string wide = std::u16string(2, unit) + u'4' + std::u16string(2, unit);
    const std::string narrow = utf8(c) + utf8(c) + '4' + utf8(c) + utf8(c);
    EXPECT_EQ(trim_blanks(wide) == u"4", is_blank(unit)) << static_cast<unsigned>(c);
    EXPECT_EQ(trim_blanks(narrow) == "4", is_blank(unit)) << static_cast<unsigned>(c);
  }
}

TEST(TrimBlanks, OnlyTheEndsAndOnlyWholeCharacters) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"", ""},
      {" \t\r\n\u3000", ""},
      {"\u3000 431.0\u3000\t", "431.0"},
      {" 430 000\u3000000 ", "430 000\u3000000"},  // blanks inside stay
      {"\xC2\xA0" "430", "\xC2\xA0" "430"},         // a no-break space is no blank
      {"\u3001430\u3001", "\u3001430\u3001"},       // nor the ideographic comma beside U+3000
      {"\xE0\x80\xA0" "430", "\xE0\x80\xA0" "430"},  // a space written too long is no character
      {"430\xE3\x80", "430\xE3\x80"},               // U+3000 cut off
      {"\x80\x80 430", "\x80\x80 430"},             // stray continuations
      {"430\x80\x80", "430\x80\x80"},
      {"\xE3\x80\x80\x80", "\x80"},                 // a continuation too many after U+3000
  };
  for (const auto& c : cases) EXPECT_EQ(trim_blanks(c.text), c.trimmed) << c.text;
  static_assert(trim_blanks(std::u16string_view(u"\u3000 FFC54301\r\n")) == u"FFC54301");
}

}  // namespace
