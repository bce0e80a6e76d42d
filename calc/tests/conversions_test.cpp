/*
 * Checks the small conversions that the definition of a code is built from: rounding to a whole
 * number, taking a slice of digits, and turning a decimal text into hexadecimal. Rounding is held
 * to a table of hard values, then to the standard library's nearbyint over a fine grid and over
 * pseudo-random doubles. Each group also fixes where the answer stops, as an empty text or as no
 * value.
 */
#include "conversions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "digit_text_printer.hpp"

namespace {

using zelvo::hex_text;
using zelvo::mid;
using zelvo::round_half_even;

// 0.49999999999999994 is the double just below 0.5: adding 0.5 and taking the floor would wrongly
// give 1. -2147483648.5 still has an answer, because its even neighbour is the lowest 32-bit
// value.
TEST(RoundHalfEven, RoundsToNearestAndHalvesToEven) {
  const struct {
    double x;
    std::int32_t rounded;
  } cases[] = {
      {0.0, 0},          {0.5, 0},           {1.5, 2},           {2.5, 2},
      {-0.5, 0},         {-1.5, -2},         {-2.5, -2},         {0.49999999999999994, 0},
      {385000.5, 385000}, {385001.5, 385002}, {430024.5, 430024}, {430025.5, 430026},
      {2.6, 3},          {-2.6, -3},         {2147483647.4, 2147483647},
      {-2147483648.5, -2147483648}, {-2147483648.4, -2147483648}, {0.5000000000000001, 1},
      {-0.5000000000000001, -1},   {-0.49999999999999994, 0},     {-1e-300, 0},
      {1e-300, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_half_even(c.x), c.rounded) << c.x;
  }
}

TEST(RoundHalfEven, AgreesWithNearbyintOverTheBand) {
  // nearbyint rounds halves to even in the default rounding mode.
  for (double x = 354999.0; x <= 520001.0; x += 0.25) {
    // Quarters are exact in binary, so x gathers no error and every half is hit exactly.
    ASSERT_EQ(round_half_even(x), static_cast<std::int32_t>(std::nearbyint(x))) << x;
  }
}

TEST(RoundHalfEven, AgreesWithNearbyintOverThe32BitRange) {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  for (int i = 0; i < 200000; ++i) {
    // The seed is fixed, so each run tries the same values.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Random doubles of every size up to 2^31, and exact halves among them.
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    const double scale = std::ldexp(1.0, static_cast<int>((state >> 3) % 32));
    double x = (unit * 2.0 - 1.0) * scale;
    if ((state & 7) == 0) x = std::floor(x) + 0.5;
    // Keeps the cast below within range. It also drops -2147483648, which the table above covers.
    if (std::fabs(std::nearbyint(x)) > 2147483647.0) continue;
    ASSERT_EQ(round_half_even(x), static_cast<std::int32_t>(std::nearbyint(x))) << x;
  }
}

// 2147483647.5 lies halfway, and its even neighbour 2147483648 is one too large.
TEST(RoundHalfEven, GivesNothingOutside32Bits) {
  EXPECT_EQ(round_half_even(2147483647.5), std::nullopt);
  EXPECT_EQ(round_half_even(-2147483649.0), std::nullopt);
  EXPECT_EQ(round_half_even(1e300), std::nullopt);
  EXPECT_EQ(round_half_even(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(round_half_even(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(Mid, TakesASubstringByOneBasedStartAndLength) {
  EXPECT_EQ(mid(u"0011110000101000", 1, 4), u"0011");
  EXPECT_EQ(mid(u"0011110000101000", 5, 4), u"1100");
  EXPECT_EQ(mid(u"0011110000101000", 13, 4), u"1000");
  // A length past the end is cut short; a start of 0 or past the end gives an empty text.
  EXPECT_EQ(mid(u"abc", 2, 10), u"bc");
  EXPECT_EQ(mid(u"abc", 3, 1), u"c");
  EXPECT_EQ(mid(u"abc", 4, 1), u"");
  EXPECT_EQ(mid(u"abc", 0, 2), u"");
  EXPECT_EQ(mid(u"", 1, 4), u"");
}

TEST(HexText, WritesUpperCaseHexadecimalWithoutLeadingZeros) {
  const char16_t* const hex = u"0123456789ABCDEF";
  for (int v = 0; v < 16; ++v) {
    const std::string decimal = std::to_string(v);
    EXPECT_EQ(hex_text(std::u16string(decimal.begin(), decimal.end())), std::u16string(1, hex[v]));
  }
  // Zeros in front of the decimal text do not count, and 4294967295 is the largest value accepted.
  EXPECT_EQ(hex_text(u"255"), u"FF");
  EXPECT_EQ(hex_text(u"0012"), u"C");
  EXPECT_EQ(hex_text(u"4294967295"), u"FFFFFFFF");
}

// One unit that is not a digit, even a sign or a blank, spoils the whole text.
TEST(HexText, GivesNothingForNonDecimalOrTooLargeTexts) {
  EXPECT_EQ(hex_text(u""), std::nullopt);
  EXPECT_EQ(hex_text(u"1a"), std::nullopt);
  EXPECT_EQ(hex_text(u"-1"), std::nullopt);
  EXPECT_EQ(hex_text(u" 1"), std::nullopt);
  EXPECT_EQ(hex_text(u"4294967296"), std::nullopt);
  EXPECT_EQ(hex_text(u"99999999999999999999999"), std::nullopt);
}

}  // namespace
