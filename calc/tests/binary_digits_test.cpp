#include "binary_digits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "digit_text_printer.hpp"

namespace {

using zelvo::bin;
using zelvo::fz;

TEST(Bin, WritesBinaryDigitsMostSignificantFirst) {
  const struct {
    double x;
    const char16_t* digits;
  } cases[] = {
      {0, u""},
      {-1, u""},
      {-0.4, u""},
      {1, u"1"},
      {2, u"10"},
      {15400, u"11110000101000"},
      {14200, u"11011101111000"},
      {20800, u"101000101000000"},
      // The first pass rounds the fraction away, halves to even.
      {15399.98, u"11110000101000"},
      {15400.02, u"11110000101000"},
      {1.5, u"10"},
      {2.5, u"10"},
      {0.4, u"0"},
      // The step count of 430000.5 kHz on transmit, 17200.02.
      {430000.5 / 25, u"100001100110000"},
      {2147483647.0, u"1111111111111111111111111111111"},
      // Beyond 32 bits there is no answer rather than a wrong one.
      {1e12, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bin(c.x), c.digits) << c.x;
  }
}

TEST(Bin, AgreesWithIntegerBinaryOverTheStepCounts) {
  for (int n = 1; n <= 70000; ++n) {
    std::u16string expected;
    for (int v = n; v > 0; v /= 2) expected.insert(expected.begin(), v % 2 == 0 ? u'0' : u'1');
    ASSERT_EQ(bin(n), expected) << n;
    ASSERT_EQ(bin(n - 0.02), expected) << n;
    ASSERT_EQ(bin(n + 0.02), expected) << n;
  }
}

// Every nibble, from the table of the procedure, and each row checked
// against the nibble's value with its bits reversed.
TEST(Fz, ReadsEveryNibbleWithItsBitsReversed) {
  const char16_t* const table[16][2] = {
      {u"0000", u"0"}, {u"0001", u"8"},  {u"0010", u"4"}, {u"0011", u"12"}, {u"0100", u"2"}, {u"0101", u"10"},
      {u"0110", u"6"}, {u"0111", u"14"}, {u"1000", u"1"}, {u"1001", u"9"},  {u"1010", u"5"}, {u"1011", u"13"},
      {u"1100", u"3"}, {u"1101", u"11"}, {u"1110", u"7"}, {u"1111", u"15"},
  };
  for (unsigned v = 0; v < 16; ++v) {
    std::u16string nibble;
    unsigned reversed = 0;
    for (int bit = 3; bit >= 0; --bit) {
      nibble += ((v >> bit) & 1U) ? u'1' : u'0';
      if ((v >> bit) & 1U) reversed |= 1U << (3 - bit);
    }
    const std::string expected = std::to_string(reversed);
    ASSERT_EQ(table[v][0], nibble);
    EXPECT_EQ(fz(nibble), table[v][1]);
    EXPECT_EQ(fz(nibble), std::u16string(expected.begin(), expected.end())) << v;
  }
  // The slices of the default receive step count, 0011 1100 0010 1000.
  EXPECT_EQ(fz(u"0011"), u"12");
  EXPECT_EQ(fz(u"1100"), u"3");
  EXPECT_EQ(fz(u"0010"), u"4");
  EXPECT_EQ(fz(u"1000"), u"1");
}

TEST(Fz, OtherTextsGiveADefinedAnswer) {
  // Only the first four characters count; short or odd texts do not crash.
  EXPECT_EQ(fz(u"00111111"), u"12");
  EXPECT_EQ(fz(u""), u"0");
  EXPECT_EQ(fz(u"1"), u"1");
  EXPECT_EQ(fz(u"9999"), u"135");
  EXPECT_EQ(fz(u"-111"), u"7");  // reversed "111-" reads as 111
}

}  // namespace
