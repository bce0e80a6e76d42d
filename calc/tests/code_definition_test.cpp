// The library's route to a code against the code as it is defined, step by
// step, by the procedures themselves: bin, the zeros in front, mid, fz and
// hex_text, run here on every entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "binary_digits.hpp"
#include "conversions.hpp"
#include "number_reading.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"

namespace {

using zelvo::Kind;

std::u16string placeholder(Kind kind) { return kind == Kind::receive ? u"FF*5**0*" : u"FF*6**0*"; }

// The frequency code of an entry in the order of its definition.
std::u16string defined_code(std::u16string_view entry, Kind kind) {
  // 1. The entry read as a number; 0 when it holds none.
  double f = zelvo::read_number(entry).value;
  // 2. The band, on the number as read.
  if (f < 400000 || f > 520000) return placeholder(kind);
  // 3. The receive offset.
  if (kind == Kind::receive) f -= 45000;
  // 4. The step check on the nearest whole number, halves to even.
  const std::optional<std::int32_t> rounded = zelvo::round_half_even(f);
  if (!rounded || *rounded % 25 != 0) return placeholder(kind);
  // 5. and 6. The step count, not rounded, as binary digits.
  std::u16string s(zelvo::bin(f / 25).view());
  // 7. Zeros in front up to 16 digits.
  while (s.size() < 16) s.insert(s.begin(), u'0');
  // 8. and 9. Four nibble texts, each read by fz and written in hexadecimal.
  std::u16string h[4];
  for (std::size_t k = 0; k < 4; ++k) {
    const std::optional<zelvo::DigitText> hex = zelvo::hex_text(zelvo::fz(zelvo::mid(s, 1 + 4 * k, 4)));
    if (!hex) return u"no hexadecimal text";
    h[k] = hex->view();
  }
  // 10. The pattern, H3 before H2.
  return u"FF" + h[0] + (kind == Kind::receive ? u"5" : u"6") + h[2] + h[1] + u"0" + h[3];
}

// The shortest text that reads as exactly x.
std::u16string text_of(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  const std::string ascii(text);
  return {ascii.begin(), ascii.end()};
}

// The route and the definition agree on the code, and a refusal is given
// exactly where the definition gives the placeholder.
void expect_same_code(std::u16string_view entry, Kind kind) {
  const std::u16string expected = defined_code(entry, kind);
  const zelvo::Encoded got = zelvo::encode(entry, kind);
  ASSERT_EQ(got.code.units(), expected) << std::string(entry.begin(), entry.end());
  ASSERT_EQ(got.refusal.has_value(), expected == placeholder(kind)) << std::string(entry.begin(), entry.end());
}

std::u16string decimal(std::int64_t n) {
  const std::string text = std::to_string(n);
  return {text.begin(), text.end()};
}

TEST(CodeDefinition, EveryAcceptedStepCountOfBothKinds) {
  const struct {
    Kind kind;
    std::int32_t lowest, highest, offset;
  } kinds[] = {{Kind::receive, 14200, 19000, 45000}, {Kind::transmit, 16000, 20800, 0}};
  for (const auto& k : kinds) {
    for (std::int32_t steps = k.lowest; steps <= k.highest; ++steps) {
      const std::u16string entry = decimal(std::int64_t{steps} * 25 + k.offset);
      expect_same_code(entry, k.kind);
      ASSERT_FALSE(zelvo::encode(entry, k.kind).refusal) << steps;
    }
  }
}

TEST(CodeDefinition, EveryWholeKilohertzAroundTheBand) {
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (std::int64_t khz = 399000; khz <= 521000; ++khz) expect_same_code(decimal(khz), kind);
  }
}

// The three doubles on either side of edge.
void add_ulps_around(std::vector<double>& values, double edge) {
  double below = edge, above = edge;
  for (int ulp = 0; ulp < 3; ++ulp) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, 1e9);
    values.push_back(below);
    values.push_back(above);
  }
}

// Halves, just inside and just outside half a kHz, and a few ulps either
// side of each half and of each band end, around every channel.
TEST(CodeDefinition, FractionsAroundEveryChannel) {
  std::vector<double> values;
  for (double khz = 400000; khz <= 520000; khz += 25) {
    for (const double d : {0.5, -0.5, 0.49, -0.49, 0.51, -0.51}) values.push_back(khz + d);
    add_ulps_around(values, khz - 0.5);
    add_ulps_around(values, khz + 0.5);
  }
  add_ulps_around(values, 400000);
  add_ulps_around(values, 520000);
  for (const double x : values) {
    const std::u16string entry = text_of(x);
    ASSERT_EQ(zelvo::read_number(entry).value, x) << x;  // the text stands for x itself
    for (const Kind kind : {Kind::receive, Kind::transmit}) expect_same_code(entry, kind);
  }
}

// Six units are read as two words at once: any unit in any place of a
// six-digit entry (':' and '/' beside the digits, full-width digits and
// surrogates among them) gives the code the definition gives for the same
// entry read by the general reading, which a blank after it sends it to;
// and so do entries of one unit more or fewer.
TEST(CodeDefinition, EveryUnitInEachPlaceOfASixDigitEntry) {
  const auto expect_code_of_general_reading = [](const std::u16string& entry, Kind kind) {
    const std::u16string expected = defined_code(entry + u" ", kind);
    const zelvo::Encoded got = zelvo::encode(entry, kind);
    ASSERT_EQ(got.code.units(), expected) << std::string(entry.begin(), entry.end());
    ASSERT_EQ(got.refusal.has_value(), expected == placeholder(kind)) << std::string(entry.begin(), entry.end());
  };
  for (const Kind kind : {Kind::receive, Kind::transmit}) {
    for (std::size_t place = 0; place < 6; ++place) {
      for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        std::u16string entry = u"430025";
        entry[place] = static_cast<char16_t>(unit);
        expect_code_of_general_reading(entry, kind);
      }
    }
    for (const char16_t* entry : {u"43002", u"4300250", u"0430025", u"043002", u"43002.5", u"4300.25"}) {
      expect_code_of_general_reading(entry, kind);
    }
  }
}

// The UTF-16 entry, the same characters as bytes where they are plain
// ASCII digits, and frequency_code's string.
TEST(CodeDefinition, EveryFormOfTheLibrarySaysTheSame) {
  for (const char16_t* entry : {u"430000", u"430000.5", u"430024.5", u"", u"1e400", u"４３００００", u" 430 000 "}) {
    const std::u16string_view wide(entry);
    const bool ascii = std::ranges::all_of(wide, [](char16_t c) { return c < 0x80; });
    const std::string bytes(wide.begin(), wide.end());
    for (const Kind kind : {Kind::receive, Kind::transmit}) {
      const zelvo::Encoded coded = zelvo::encode(wide, kind);
      const zelvo::Encoded as_bytes = (ascii ? zelvo::encode(bytes, kind) : std::nullopt).value_or(coded);
      EXPECT_EQ(as_bytes.code, coded.code);
      EXPECT_EQ(zelvo::frequency_code(entry, kind), coded.code.units());
      EXPECT_EQ(as_bytes.refusal.has_value(), coded.refusal.has_value());
      expect_same_code(entry, kind);
    }
  }
}

}  // namespace
