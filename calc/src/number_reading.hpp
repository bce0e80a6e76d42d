#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvo {

// What reading a number from an entry text found.
struct NumberReading {
  enum class Outcome {
    number,     // value holds the number read
    no_number,  // the text does not start with a number; value is 0
    too_large,  // the number does not fit in a double; value is 0
  };
  Outcome outcome = Outcome::no_number;
  double value = 0.0;
};

// Reads the longest leading decimal number of a text, the way the entry
// boxes are read:
//  - blanks (space, tab, line feed, carriage return, U+3000) are passed over
//    wherever they stand, so " 430 000 " is 430000;
//  - full-width digits, full stop, plus and minus (U+FF10-U+FF19, U+FF0E,
//    U+FF0B, U+FF0D) count as their ASCII forms;
//  - an optional sign, digits with an optional point and fraction (".5" and
//    "5." are numbers), then an optional exponent "e" or "E" with an optional
//    sign and at least one digit ("4.3e5" is 430000; in "430000e" the "e" is
//    not part of the number);
//  - no radix prefixes, no "inf" or "nan": such texts do not start with a
//    number;
//  - whatever follows the number is ignored ("430000 kHz", "430000,5").
// The value is the double nearest to the decimal number (correctly rounded),
// never NaN or infinite. Time is linear in the text and memory is bounded.
constexpr NumberReading read_number(std::u16string_view text);

// read_number of a text that is not a short run of ASCII digits.
NumberReading read_number_in_full(std::u16string_view text);

// The whole number that a text of nothing but ASCII digits holds, when there
// are few enough (1 to 15) that it is an exact double, as nearly every entry
// and every nibble is; nothing for any other text.
constexpr std::optional<std::int64_t> plain_digits(std::u16string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::int64_t n = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// Plain digits are read without the general reading (and so also while
// compiling).
constexpr NumberReading read_number(std::u16string_view text) {
  if (const std::optional<std::int64_t> n = plain_digits(text)) {
    return {NumberReading::Outcome::number, static_cast<double>(*n)};
  }
  return read_number_in_full(text);
}

}  // namespace zelvo
