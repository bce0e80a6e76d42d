#include "zelvo/code_points.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using zelvo::next_code_point;

// Every code point of the text, read one after another.
std::vector<char32_t> code_points(std::u16string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) out.push_back(next_code_point(text, i));
  return out;
}

TEST(NextCodePoint, EveryScalarValueComesBackFromItsUnits) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // Written as the Unicode standard's table of UTF-16 bit patterns gives it.
    std::u16string units;
    if (c < 0x10000) {
      units = {static_cast<char16_t>(c)};
    } else {
      const char32_t u = ((c >> 16) & 0x1F) - 1;
      units = {static_cast<char16_t>(0xD800 | (u << 6) | ((c >> 10) & 0x3F)),
               static_cast<char16_t>(0xDC00 | (c & 0x3FF))};
    }
    std::size_t i = 0;
    ASSERT_EQ(next_code_point(units, i), c) << static_cast<unsigned long>(c);
    ASSERT_EQ(i, units.size()) << static_cast<unsigned long>(c);
  }
}

TEST(NextCodePoint, LoneSurrogatesStandForThemselves) {
  const struct {
    std::u16string text;
    std::vector<char32_t> points;
  } cases[] = {
      {std::u16string(u"\xD800", 1), {0xD800}},                // high at the end
      {std::u16string(u"\xDC00", 1), {0xDC00}},                // low alone
      {std::u16string(u"\xDC00\xD800", 2), {0xDC00, 0xD800}},  // a pair the wrong way round
      {std::u16string(u"\xD800"
                      u"A",
                      2),
       {0xD800, U'A'}},                                                // high before a letter
      {std::u16string(u"\xD800\xD800\xDC00", 3), {0xD800, 0x10000}},   // the second high pairs
      {std::u16string(u"\xDBFF\xDFFF\xDFFF", 3), {0x10FFFF, 0xDFFF}},  // last scalar, then a lone low
      {u"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(code_points(c.text), c.points) << c.text.size();
  }
}

}  // namespace
