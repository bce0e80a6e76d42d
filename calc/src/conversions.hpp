#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "digit_text.hpp"

// The small conversions the code calculation is built from, besides
// read_number. Defined here and constexpr, so that the code's digits can be
// made from them while the library is compiled.
namespace zelvo {

// The nearest signed 32-bit integer, a value exactly halfway going to the
// even neighbour; nothing when the rounded value does not fit (or for NaN).
constexpr std::optional<std::int32_t> round_half_even(double x) {
  // Outside this range the answer cannot fit (NaN fails the test too);
  // inside it the conversion below is exact.
  if (!(x > -2147483649.0 && x < 2147483649.0)) return std::nullopt;
  auto rounded = static_cast<std::int64_t>(x);               // toward zero
  const double fraction = x - static_cast<double>(rounded);  // exact, same sign as x
  if (fraction != 0.0) {
    const bool odd = (rounded & 1) != 0;
    if (fraction > 0.5 || (fraction == 0.5 && odd)) ++rounded;
    if (fraction < -0.5 || (fraction == -0.5 && odd)) --rounded;
  }
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

// A whole number is its own nearest: the same answer without the
// conversions, for a number read as a whole one.
constexpr std::optional<std::int32_t> round_half_even(std::int64_t x) {
  if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(x);
}

// The substring of text that starts at the 1-based position start and holds
// at most length characters; empty when start is 0 or past the end. A view
// into text.
constexpr std::u16string_view mid(std::u16string_view text, std::size_t start, std::size_t length) {
  if (start == 0 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

// The upper-case hexadecimal text, without prefix or leading zeros, of the
// whole number that a text of decimal digits holds ("12" gives "C", "0" gives
// "0"); nothing when the text is not all decimal digits or the number does
// not fit in 32 bits.
constexpr std::optional<DigitText> hex_text(std::u16string_view decimal) {
  if (decimal.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char16_t c : decimal) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  constexpr std::u16string_view digits = u"0123456789ABCDEF";
  // Least significant digit first, from the end of a buffer that holds any
  // 32-bit value.
  char16_t hex[8]{};
  std::size_t first = std::size(hex);
  do {
    hex[--first] = digits[value % 16];
    value /= 16;
  } while (value != 0);
  return DigitText(hex + first, hex + std::size(hex));
}

}  // namespace zelvo
