#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// The small conversions the code calculation is built from, besides
// read_number.
namespace zelvo {

// The nearest signed 32-bit integer, a value exactly halfway going to the
// even neighbour; nothing when the rounded value does not fit (or for NaN).
// Inline: bin calls it once for every binary digit.
inline std::optional<std::int32_t> round_half_even(double x) {
  // Outside this range the answer cannot fit (NaN fails the test too);
  // inside it the conversion below is exact.
  if (!(x > -2147483649.0 && x < 2147483649.0)) return std::nullopt;
  auto rounded = static_cast<std::int64_t>(x);                 // toward zero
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

// The substring of text that starts at the 1-based position start and holds
// at most length characters; empty when start is 0 or past the end.
std::u16string mid(std::u16string_view text, std::size_t start, std::size_t length);

// The upper-case hexadecimal text, without prefix or leading zeros, of the
// whole number that a text of decimal digits holds ("12" gives "C", "0" gives
// "0"); nothing when the text is not all decimal digits or the number does
// not fit in 32 bits.
std::optional<std::u16string> hex_text(std::u16string_view decimal);

}  // namespace zelvo
