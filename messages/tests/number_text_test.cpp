#include "number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using zelvo::messages::plain_number;
using zelvo::messages::shortest_number;

// What the messages showed before, when std::to_chars wrote their numbers.
std::string to_chars_text(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string to_chars_fixed(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// Both forms of a number, checked against to_chars.
void expect_as_to_chars(double value) {
  ASSERT_EQ(shortest_number(value), to_chars_text(value)) << std::bit_cast<std::uint64_t>(value);
  ASSERT_EQ(plain_number(value), to_chars_fixed(value)) << std::bit_cast<std::uint64_t>(value);
}

TEST(ShortestNumber, WritesWhatToCharsWrites) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {430024.5, "430024.5"},
      {-430000, "-430000"},
      {0.0, "0"},
      {-0.0, "-0"},
      {100, "100"},                           // fixed, shorter than 1e+02
      {1e5, "1e+05"},                         // scientific, shorter than 100000
      {123456, "123456"},
      {1e15, "1e+15"},
      {0.001, "0.001"},                       // a tie: fixed
      {0.0001, "1e-04"},
      {0.00012, "0.00012"},
      {0.1 + 0.2, "0.30000000000000004"},
      {9007199254740993.0, "9007199254740992"},  // 2^53 + 1 reads as 2^53
      // Whole numbers past 2^53 in fixed form have their exact digits, not
      // the shortest digits followed by zeros.
      {12345678901234567890.0, "12345678901234567168"},
      {123456789012345680000.0, "123456789012345683968"},
      {0x1p70, "1180591620717411303424"},     // 22 digits, a tie with 1.1805916207174113e+21
      {1e21, "1e+21"},
      {1e23, "1e+23"},                        // the shortest digits round up to a power of ten
      {-1e300, "-1e+300"},
      {1e100, "1e+100"},
      {1e-100, "1e-100"},
      {5e-324, "5e-324"},                     // the smallest subnormal
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {HUGE_VAL, "inf"},
      {-HUGE_VAL, "-inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shortest_number(c.value), c.text);
    EXPECT_EQ(to_chars_text(c.value), c.text);
  }
}

TEST(PlainNumber, WritesWhatToCharsWritesInFixedForm) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {430024.5, "430024.5"},
      {-430000, "-430000"},
      {-0.0, "-0"},
      {1e5, "100000"},
      {430000000, "430000000"},
      {1e15, "1000000000000000"},
      {0.0001, "0.0001"},
      {1e-7, "0.0000001"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123456789012345680000.0, "123456789012345683968"},
      {1e23, "99999999999999991611392"},  // exact, though 1e+23 reads back as it
      {0x1p100, "1267650600228229401496703205376"},
      {5e-324, "0." + std::string(323, '0') + "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(to_chars_fixed(c.value), c.text);
    EXPECT_EQ(plain_number(c.value), c.text);
  }
}

TEST(ShortestNumber, AgreesWithToCharsOverRandomDoubles) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 200'000; ++i) {
    const auto value = std::bit_cast<double>(random());
    if (std::isfinite(value)) expect_as_to_chars(value);
  }
}

// Where the two forms meet: whole numbers from 2^53 to 2^77, with from 53 to
// one significant bits, and decimals with few digits at every scale.
TEST(ShortestNumber, AgreesWithToCharsWhereFixedAndScientificMeet) {
  std::mt19937_64 random(446025);
  for (int i = 0; i < 200'000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 53);
    const auto significand = static_cast<double>((random() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1)));
    const double whole = std::ldexp(significand, 53 - bits + static_cast<int>(random() % 25));
    expect_as_to_chars(whole);
    expect_as_to_chars(static_cast<double>(random() % 1'000'000) * std::pow(10.0, static_cast<int>(random() % 60) - 30));
  }
}

// A number's text as its significant digits and the power of ten of the
// last one: "-0.00120" is 12 × 10^-4, "1.5e+20" 15 × 10^19.
struct Significant {
  std::string digits;
  int last_power = 0;
};

Significant significant(const std::string& text) {
  Significant s;
  std::size_t point = std::string::npos;
  std::size_t i = text[0] == '-' ? 1 : 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = s.digits.size();
    } else {
      s.digits += text[i];
    }
  }
  const int power = i < text.size() ? std::stoi(text.substr(i + 1)) : 0;
  s.last_power = power - (point == std::string::npos ? 0 : static_cast<int>(s.digits.size() - point));
  s.digits.erase(0, s.digits.find_first_not_of('0'));
  while (!s.digits.empty() && s.digits.back() == '0') {
    s.digits.pop_back();
    ++s.last_power;
  }
  return s;
}

// The C++ library's reader, correctly rounded (the Windows C runtime's
// strtod is not, by an ulp at times).
double read_back(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Independent of any formatter: the text reads back as the same
// double, and neither decimal of one digit fewer around it does, so none
// shorter does. Whole numbers past 2^53 written in fixed form keep their
// exact digits, which need not be the fewest.
void expect_shortest_round_trip(double value) {
  SCOPED_TRACE(std::bit_cast<std::uint64_t>(value));
  const std::string text = shortest_number(value);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(read_back(text)), std::bit_cast<std::uint64_t>(value)) << text;
  ASSERT_EQ(std::bit_cast<std::uint64_t>(read_back(plain_number(value))), std::bit_cast<std::uint64_t>(value));
  if (text.find('e') == std::string::npos && std::abs(value) >= 0x1p53) return;
  const Significant s = significant(text);
  ASSERT_LE(s.digits.size(), 17u) << text;
  if (s.digits.size() < 2) return;
  const auto fewer = std::stoull(s.digits.substr(0, s.digits.size() - 1));
  for (const auto candidate : {fewer, fewer + 1}) {
    const std::string shorter = std::to_string(candidate) + "e" + std::to_string(s.last_power + 1);
    ASSERT_NE(read_back(shorter), std::abs(value)) << text << " and " << shorter;
  }
}

TEST(ShortestNumber, ReadsBackAsTheSameDoubleAndNoShorterDigitsDo) {
  std::vector<double> values;
  // Every power of two and its neighbours: subnormals, where the gap below
  // a value is half the gap above, and the two ends of the range.
  for (int k = -1074; k <= 1023; ++k) {
    const double power = std::ldexp(1.0, k);
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
  }
  // Every power of ten that a double reaches and its neighbours.
  for (int p = -323; p <= 308; ++p) {
    const double power = read_back("1e" + std::to_string(p));
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
  }
  values.insert(values.end(), {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(), 430024.5, 0.1, 1.0 / 3});
  std::mt19937_64 random(1553);
  for (int i = 0; i < 50'000; ++i) {
    values.push_back(std::bit_cast<double>(random()));
    // Frequencies as typed, in kHz with a few decimals.
    values.push_back(static_cast<double>(random() % 100'000'000) / 1000);
  }
  for (const double value : values) {
    if (!std::isfinite(value) || value == 0) continue;
    expect_shortest_round_trip(value);
    expect_shortest_round_trip(-value);
  }
}

}  // namespace
