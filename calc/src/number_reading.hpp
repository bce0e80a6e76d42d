#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "zelvo/digit_words.hpp"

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
//  - blanks (zelvo::is_blank: space, tab, line feed, carriage return,
//    U+3000) are passed over wherever they stand, so " 430 000 " is 430000;
//  - full-width forms (zelvo::fold_full_width: U+FF01-U+FF5E) count as
//    their ASCII forms, so "４．３ｅ５" is 430000;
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

// read_number of a text that is not a short plain number.
NumberReading read_number_in_full(std::u16string_view text);

// Powers of ten that a double holds exactly.
inline constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reading a number divides or multiplies two exact doubles, which one
// rounding makes the nearest double to the decimal, never through the x87's
// extended precision.
#if !defined(__FLT_EVAL_METHOD__) || __FLT_EVAL_METHOD__ != 0
#error "reading numbers needs double arithmetic rounded once (on 32-bit x86: -msse2 -mfpmath=sse)"
#endif

// A text of nothing but ASCII digits, with at most one point among or after
// them ("430000", "430000.5", "5."), and at most 15 characters, as nearly
// every entry and every nibble is: its digits as one whole number, which a
// double holds exactly, and how many of them stand after the point.
struct PlainNumber {
  std::int64_t digits = 0;
  std::size_t decimals = 0;

  // The nearest double: one division of two exact doubles.
  constexpr double value() const { return static_cast<double>(digits) / exact_powers[decimals]; }
};

// The leading whole groups of four ASCII digits of text, at most three
// groups, added to digits; how many units they take.
template <typename Unit>
std::size_t read_digit_groups(std::basic_string_view<Unit> text, std::int64_t& digits) {
  using Words = DigitWords<Unit>;
  if constexpr (!Words::in_text_order) return 0;
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    const typename Words::Word units = Words::at(text.data() + i);
    if (Words::non_digits(units) != 0) break;
    digits = digits * 10000 + Words::value_of_four(Words::values(units));
  }
  return i;
}

// Nothing for any other text. The units are char16_t, or bytes: a byte of
// 0x80 or above is neither digit nor point.
template <typename Unit>
constexpr std::optional<PlainNumber> plain_number_of(std::basic_string_view<Unit> text) {
  constexpr std::size_t longest = 15;
  if (text.empty() || text.size() > longest) return std::nullopt;
  PlainNumber number;
  std::size_t i = 0;
  if (!std::is_constant_evaluated()) i = read_digit_groups(text, number.digits);
  std::size_t point = longest;  // where the point stands; none yet
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i]) - unsigned{'0'};
    if (digit < 10) {
      number.digits = number.digits * 10 + digit;
    } else if (text[i] != '.' || point != longest) {
      return std::nullopt;
    } else {
      point = i;
    }
  }
  if (point == longest) return number;
  if (text.size() == 1) return std::nullopt;  // "." alone
  number.decimals = text.size() - 1 - point;
  return number;
}

constexpr std::optional<PlainNumber> plain_number(std::u16string_view text) { return plain_number_of(text); }
constexpr std::optional<PlainNumber> plain_number(std::string_view text) { return plain_number_of(text); }

// Plain numbers are read without the general reading (and so also while
// compiling).
constexpr NumberReading read_number(std::u16string_view text) {
  if (const std::optional<PlainNumber> plain = plain_number(text)) {
    return {NumberReading::Outcome::number, plain->value()};
  }
  return read_number_in_full(text);
}

}  // namespace zelvo
