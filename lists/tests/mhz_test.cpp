/*
 * Checks the reading of decimal MHz text into whole hertz and the writing of hertz as kHz text. A
 * table pins outcome and value for good, empty and refused texts, a sweep sends each whole kHz
 * from 390000 to 530000 through both functions, and the last test covers fractions of a kHz,
 * negative values and the smallest 64-bit value.
 */
#include "zelvo/lists/list_shape.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using zelvo::lists::khz_text;
using zelvo::lists::MhzReading;
using zelvo::lists::read_mhz;
using Outcome = MhzReading::Outcome;

TEST(Mhz, ReadsDecimalDigitsIntoHertz) {
  // Each outcome other than hertz goes with a value of 0. Point and comma both serve as the
  // decimal mark, but only one may appear. The no-break space is a literal of its own because the
  // digits after it would otherwise join its hex escape.
  const struct {
    const char* text;
    Outcome outcome;
    std::int64_t hertz;
  } cases[] = {
      {"446.025", Outcome::hertz, 446'025'000},
      {"446.025000", Outcome::hertz, 446'025'000},
      {"434,425", Outcome::hertz, 434'425'000},
      {" \t430.000000 ", Outcome::hertz, 430'000'000},
      {"\u3000431.0\u3000", Outcome::hertz, 431'000'000},  // the blanks around an entry
      {"\r\n431.0\n", Outcome::hertz, 431'000'000},
      {"512.05", Outcome::hertz, 512'050'000},
      {"446.00625", Outcome::hertz, 446'006'250},
      {"446.000001", Outcome::hertz, 446'000'001},
      {"446.0250000", Outcome::hertz, 446'025'000},  // zeros past the sixth decimal
      {"446", Outcome::hertz, 446'000'000},
      {"446.", Outcome::hertz, 446'000'000},
      {".5", Outcome::hertz, 500'000},
      {"0", Outcome::hertz, 0},
      {"0000000000000446.025", Outcome::hertz, 446'025'000},  // leading zeros do not count
      {"999999999.999999", Outcome::hertz, 999'999'999'999'999},
      {"", Outcome::empty, 0},
      {"  ", Outcome::empty, 0},
      {" \u3000\r\n", Outcome::empty, 0},
      {".", Outcome::not_a_number, 0},
      {"abc", Outcome::not_a_number, 0},
      {"446.025 MHz", Outcome::not_a_number, 0},
      {"4 46.025", Outcome::not_a_number, 0},
      {"446\u3000.025", Outcome::not_a_number, 0},
      {"\xC2\xA0" "446.025", Outcome::not_a_number, 0},  // a no-break space is no blank
      {"1.2.3", Outcome::not_a_number, 0},
      {"1,2.3", Outcome::not_a_number, 0},
      {"-5.000000", Outcome::not_a_number, 0},
      {"+5", Outcome::not_a_number, 0},
      {"4.46e2", Outcome::not_a_number, 0},
      {"４４６", Outcome::not_a_number, 0},
      {"446.0250001", Outcome::too_precise, 0},
      {"1000000000", Outcome::too_large, 0},
      {"99999999999999999999999999.5", Outcome::too_large, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MhzReading reading = read_mhz(c.text);
    EXPECT_EQ(reading.outcome, c.outcome);
    EXPECT_EQ(reading.hertz, c.hertz);
  }
}

// Every 1 kHz of the band and around it, written as an export writes it,
// comes out as the kHz text of that whole number. A double multiply does
// not manage this: 512.05 * 1000 is 512049.99999999994, cut to 512049.
TEST(Mhz, EveryKilohertzAroundTheBandIsExact) {
  for (int khz = 390000; khz <= 530000; ++khz) {
    char text[32];
    // The %03d keeps the zeros after the point: 446025 gives 446 and 025, so "446.025000", where a
    // plain %d would write "446.25000".
    std::snprintf(text, sizeof text, "%d.%03d000", khz / 1000, khz % 1000);
    const MhzReading reading = read_mhz(text);
    ASSERT_EQ(reading.outcome, Outcome::hertz) << text;
    ASSERT_EQ(khz_text(reading.hertz), std::to_string(khz)) << text;
  }
}

TEST(Mhz, KilohertzTextsKeepOnlyTheDecimalsNeeded) {
  EXPECT_EQ(khz_text(446'012'500), "446012.5");
  EXPECT_EQ(khz_text(446'006'250), "446006.25");
  EXPECT_EQ(khz_text(446'000'001), "446000.001");
  EXPECT_EQ(khz_text(1), "0.001");
  EXPECT_EQ(khz_text(0), "0");
  EXPECT_EQ(khz_text(-1'000'000), "-1000");
  // The whole part is 0 here, so the sign cannot come from it and must be written separately.
  EXPECT_EQ(khz_text(-1), "-0.001");
  // This value has no positive counterpart in 64 bits, so negating it before taking the digits
  // would overflow.
  EXPECT_EQ(khz_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775.808");
}

}  // namespace
