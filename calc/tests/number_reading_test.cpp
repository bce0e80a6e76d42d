#include "number_reading.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "zelvo/frequency_code.hpp"

namespace {

using zelvo::NumberReading;
using zelvo::read_number;
using Outcome = NumberReading::Outcome;

struct Case {
  const char16_t* text;
  Outcome outcome;
  double value;
};

TEST(ReadNumber, ReadsTheLongestLeadingNumber) {
  const Case cases[] = {
      {u"430000", Outcome::number, 430000},
      {u"430000kHz", Outcome::number, 430000},
      {u"430000 kHz", Outcome::number, 430000},
      {u"430000,5", Outcome::number, 430000},
      {u"430000.5", Outcome::number, 430000.5},
      {u".5", Outcome::number, 0.5},
      {u"5.", Outcome::number, 5},
      {u"430000..5", Outcome::number, 430000},
      {u"00430000", Outcome::number, 430000},
      {u"0", Outcome::number, 0},
      {u"1.2.3", Outcome::number, 1.2},
      {u"0x1A", Outcome::number, 0},  // no radix prefixes
  };
  for (const Case& c : cases) {
    const NumberReading r = read_number(c.text);
    EXPECT_EQ(r.outcome, c.outcome) << std::u16string(c.text).size();
    EXPECT_EQ(r.value, c.value) << c.value;
  }
}

TEST(ReadNumber, TextsThatDoNotStartWithANumberReadAsZero) {
  for (const char16_t* text : {u"", u"kHz", u"inf", u"nan", u"Infinity", u"-", u"+", u".", u"-.", u"e5", u"&H10",
                               u"abc430000", u"\u200F430000", u"\uFF0E", u"   "}) {
    const NumberReading r = read_number(text);
    EXPECT_EQ(r.outcome, Outcome::no_number) << std::u16string(text).size();
    EXPECT_EQ(r.value, 0.0);
  }
}

TEST(ReadNumber, BlanksArePassedOverWhereverTheyStand) {
  const Case cases[] = {
      {u" 430 000 ", Outcome::number, 430000}, {u"\t4\n3\r0\u30000 0 0", Outcome::number, 430000},
      {u"- 1", Outcome::number, -1},           {u"430000 . 5", Outcome::number, 430000.5},
      {u"4.3 e 5", Outcome::number, 430000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_number(c.text).value, c.value) << c.value;
  }
  // A no-break space is not a blank: the number ends before it.
  EXPECT_EQ(read_number(u"430\u00A0000").value, 430);
}

TEST(ReadNumber, FullWidthFormsReadAsTheirAsciiForms) {
  EXPECT_EQ(read_number(u"４３００００").value, 430000);
  EXPECT_EQ(read_number(u"４３００００．５").value, 430000.5);
  EXPECT_EQ(read_number(u"＋４３００００").value, 430000);
  EXPECT_EQ(read_number(u"－４３").value, -43);
  EXPECT_EQ(read_number(u"４３0０００").value, 430000);
  EXPECT_EQ(read_number(u"４．３ｅ５").value, 430000);  // the exponent's "e" too
  EXPECT_EQ(read_number(u"４３００００Ｅ－２").value, 4300);
  EXPECT_EQ(read_number(u"４３００００ｋＨｚ").value, 430000);
  EXPECT_EQ(zelvo::frequency_code(u"４３００００", zelvo::Kind::receive), u"FFC54301");
}

TEST(ReadNumber, SignAndExponent) {
  const Case cases[] = {
      {u"+430000", Outcome::number, 430000},
      {u"-430000", Outcome::number, -430000},
      {u"4.3e5", Outcome::number, 430000},
      {u"4.3E+5", Outcome::number, 430000},
      {u"43000000e-2", Outcome::number, 430000},
      // An e without digits is not part of the number.
      {u"430000e", Outcome::number, 430000},
      {u"430000e+", Outcome::number, 430000},
      {u"430000eV", Outcome::number, 430000},
      {u"1e-400", Outcome::number, 0},
      {u"0e999999999999", Outcome::number, 0},
  };
  for (const Case& c : cases) {
    const NumberReading r = read_number(c.text);
    EXPECT_EQ(r.outcome, c.outcome) << c.value;
    EXPECT_EQ(r.value, c.value) << c.value;
  }
}

TEST(ReadNumber, NumbersTooLargeForADoubleAreSaidSo) {
  for (const std::u16string& text : {std::u16string(400, u'9'), std::u16string(u"1e400"), std::u16string(u"1e309"),
                                     std::u16string(u"-1e400"), std::u16string(u"1e99999999999999999999"),
                                     // past the largest double with a leading digit at 10^308
                                     std::u16string(u"1.8e308"), std::u16string(u"9e308"), std::u16string(u"-9e308")}) {
    const NumberReading r = read_number(text);
    EXPECT_EQ(r.outcome, Outcome::too_large) << text.size();
    EXPECT_EQ(r.value, 0.0);
  }
  EXPECT_EQ(read_number(u"1.7976931348623157e308").value, 1.7976931348623157e308);
}

TEST(ReadNumber, IsCorrectlyRoundedLikeStrtod) {
  // Texts whose nearest double needs every digit.
  for (const char* text : {"430000.49999999999999999999", "430024.50000000000000000001", "399999.99999999999999999999",
                           "520000.00000000000000000001", "0.1", "2.2250738585072011e-308", "4.9406564584124654e-324",
                           "430000.500000000000000000000000000000000000000000000000000000000000000000000000000001",
                           "9007199254740993", "9007199254740992.9999999999999999999999999999999",
                           // A product of two exact doubles that rounds: one rounding, not two.
                           "694946827603242e18", "123456789012345e10"}) {
    const std::string ascii(text);
    EXPECT_EQ(read_number(std::u16string(ascii.begin(), ascii.end())).value, std::strtod(text, nullptr)) << text;
  }
  // The compiler rounds its literals correctly on every build.
  EXPECT_EQ(read_number(u"694946827603242e18").value, 694946827603242e18);
}

// The compiler's own reading of the same text as a literal: correctly
// rounded on every build, and apart from the C library each build reads
// numbers with.
#define ZELVO_AS_LITERAL(number) std::pair<std::string_view, double>(#number, number)

TEST(ReadNumber, IsCorrectlyRoundedLikeTheCompiler) {
  for (const auto& [text, expected] : {
           ZELVO_AS_LITERAL(430000.49999999999999999999), ZELVO_AS_LITERAL(430024.50000000000000000001),
           ZELVO_AS_LITERAL(0.1), ZELVO_AS_LITERAL(2.2250738585072011e-308), ZELVO_AS_LITERAL(4.9406564584124654e-324),
           ZELVO_AS_LITERAL(2.4703282292062328e-324),
           ZELVO_AS_LITERAL(1.7976931348623157e308), ZELVO_AS_LITERAL(1.7976931348623158e308),
           ZELVO_AS_LITERAL(9007199254740993.0), ZELVO_AS_LITERAL(9007199254740993.0000000000000000000000001),
           ZELVO_AS_LITERAL(694946827603242e18), ZELVO_AS_LITERAL(123456789012345e10),
           ZELVO_AS_LITERAL(7.038531e-26), ZELVO_AS_LITERAL(4.35679828e-1), ZELVO_AS_LITERAL(1e23),
           ZELVO_AS_LITERAL(8.41e21), ZELVO_AS_LITERAL(5e-324), ZELVO_AS_LITERAL(4503599627370496.5),
           ZELVO_AS_LITERAL(4503599627370497.5), ZELVO_AS_LITERAL(1.00000000000000011102230246251565404236316680908203125),
           ZELVO_AS_LITERAL(1.00000000000000011102230246251565404236316680908203124)}) {
    EXPECT_EQ(read_number(std::u16string(text.begin(), text.end())).value, expected) << text;
  }
}

TEST(ReadNumber, ManyDigitsStayExact) {
  // 430000 followed by a million zeros of fraction and a final 1: just above 430000.
  std::u16string text = u"430000." + std::u16string(1 << 20, u'0') + u"1";
  EXPECT_EQ(read_number(text).value, 430000.0);
  // A million leading zeros change nothing.
  EXPECT_EQ(read_number(std::u16string(1 << 20, u'0') + u"430000").value, 430000.0);
  // Halfway between two doubles, decided only by a digit far away.
  const std::u16string half = u"9007199254740993" + std::u16string(2000, u'0');
  EXPECT_EQ(read_number(half + u"e-2000").value, 9007199254740992.0);
  EXPECT_EQ(read_number(half + u"1e-2001").value, 9007199254740994.0);
}

TEST(ReadNumber, TextsOfDigitsOnlyReadAsWithAnythingAfter) {
  // A text of ASCII digits alone, of any length around the 15 digits a
  // double holds exactly, reads as the same text followed by a blank would,
  // and as strtod reads it.
  const std::string digits = "98765432109876543210";
  for (std::size_t length = 1; length <= digits.size(); ++length) {
    std::string zero_led = "0";
    zero_led.append(digits, 0, length);
    for (const std::string& text :
         {digits.substr(0, length), std::string(length, '9'), zero_led, std::string(length, '0')}) {
      const std::u16string wide(text.begin(), text.end());
      const NumberReading alone = read_number(wide);
      const NumberReading followed = read_number(wide + u" ");
      EXPECT_EQ(alone.outcome, Outcome::number) << text;
      EXPECT_EQ(alone.value, followed.value) << text;
      EXPECT_EQ(alone.value, std::strtod(text.c_str(), nullptr)) << text;
    }
  }
}

TEST(ReadNumber, TextsOfDigitsAndAPointReadAsWithAnythingAfter) {
  // Up to 15 characters, with the point at every place, including first and
  // last: as the same text followed by a blank reads, and as strtod reads it.
  const std::string digits = "98765432109876543210";
  for (std::size_t length = 1; length <= 16; ++length) {
    for (std::size_t point = 0; point <= length; ++point) {
      for (const std::string& run : {digits.substr(0, length), std::string(length, '9'), std::string(length, '0')}) {
        std::string text = run;
        text.insert(point, ".");
        const std::u16string wide(text.begin(), text.end());
        const NumberReading alone = read_number(wide);
        EXPECT_EQ(alone.outcome, Outcome::number) << text;
        EXPECT_EQ(alone.value, read_number(wide + u" ").value) << text;
        EXPECT_EQ(alone.value, std::strtod(text.c_str(), nullptr)) << text;
      }
    }
  }
}

TEST(ReadNumber, EveryUnitAmongDigitsReadsAsTheGeneralReadingHasIt) {
  // Any UTF-16 unit in any place of the first digits, read as the general
  // reading (which a blank after the text sends it to) reads it.
  for (std::size_t place = 0; place < 5; ++place) {
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
      std::u16string text = u"43000025";
      text[place] = static_cast<char16_t>(unit);
      const NumberReading plain = read_number(text);
      const NumberReading general = zelvo::read_number_in_full(text + u" ");
      ASSERT_EQ(plain.outcome, general.outcome) << place << " " << unit;
      ASSERT_EQ(plain.value, general.value) << place << " " << unit;
    }
  }
}

}  // namespace
