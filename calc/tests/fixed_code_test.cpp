#include "zelvo/fixed_code.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"

namespace {

using zelvo::FixedCode;
using zelvo::Kind;

// Every code a user can be shown: each channel of the band of both kinds,
// and both placeholders.
std::vector<FixedCode> every_code() {
  std::vector<FixedCode> codes = {zelvo::placeholder_code(Kind::receive), zelvo::placeholder_code(Kind::transmit)};
  for (std::int32_t khz = zelvo::band_low_khz; khz <= zelvo::band_high_khz; khz += zelvo::step_khz) {
    const std::string entry = std::to_string(khz);
    for (const Kind kind : {Kind::receive, Kind::transmit}) codes.push_back(zelvo::encode(entry, kind)->code);
  }
  return codes;
}

// The bytes the lists write and the units the window shows are the same
// eight characters, and the bytes make the same code again.
TEST(FixedCode, BytesAndUnitsAreTheSameText) {
  for (const FixedCode& code : every_code()) {
    const std::string_view bytes = code.bytes();
    const std::u16string units = code.units();
    ASSERT_EQ(bytes.size(), 8U);
    ASSERT_EQ(units.size(), 8U);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      ASSERT_GT(bytes[i], 0) << bytes;
      ASSERT_LT(bytes[i], 0x80) << bytes;
      ASSERT_EQ(units[i], static_cast<char16_t>(bytes[i])) << bytes;
    }
    ASSERT_EQ(FixedCode(bytes), code);
    ASSERT_EQ(code, units);
  }
}

// frequency_code's string is the code's units.
TEST(FixedCode, FrequencyCodeIsItsUnits) {
  for (const char16_t* entry : {u"430000", u"４３００００", u"430010", u""}) {
    for (const Kind kind : {Kind::receive, Kind::transmit}) {
      EXPECT_EQ(zelvo::frequency_code(entry, kind), zelvo::encode(entry, kind).code.units());
    }
  }
}

// A text is the code's only when all eight characters are, in both forms.
TEST(FixedCode, ComparesWithTextCharacterByCharacter) {
  const FixedCode code("FFC54301");
  const struct {
    std::string_view bytes;
    std::u16string_view units;
    bool same;
  } cases[] = {
      {"FFC54301", u"FFC54301", true}, {"FFC54300", u"FFC54300", false},   {"EFC54301", u"EFC54301", false},
      {"FFC5430", u"FFC5430", false},  {"FFC543010", u"FFC543010", false}, {"ffc54301", u"ffc54301", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(code == c.bytes, c.same) << c.bytes;
    EXPECT_EQ(code == c.units, c.same) << c.bytes;
  }
  EXPECT_NE(FixedCode(), code);
  EXPECT_EQ(FixedCode().bytes(), std::string_view("\0\0\0\0\0\0\0\0", 8));
}

}  // namespace
