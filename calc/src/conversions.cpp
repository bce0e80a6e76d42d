#include "zelvo/conversions.hpp"

#include <bit>
#include <iterator>
#include <limits>

namespace zelvo {

std::optional<std::int32_t> round_half_even(double x) {
  // Outside this range the answer cannot fit (NaN fails the test too);
  // inside it the conversion below is exact.
  if (!(x > -2147483649.0 && x < 2147483649.0)) return std::nullopt;
  auto rounded = static_cast<std::int64_t>(x);                 // toward zero
  const double fraction = x - static_cast<double>(rounded);  // exact, same sign as x
  if (fraction != 0.0) {  // most values are whole already
    const bool odd = (rounded & 1) != 0;
    if (fraction > 0.5 || (fraction == 0.5 && odd)) ++rounded;
    if (fraction < -0.5 || (fraction == -0.5 && odd)) --rounded;
  }
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  // Built from one 64-bit value: GCC otherwise assembles the returned
  // optional from two stores and reloads it whole, a stall on every one of
  // the calls each code makes. The layout is the payload and then the engaged
  // flag, little-endian, as in the standard libraries of both builds; the
  // tests over the whole 32-bit range would catch any other.
  static_assert(sizeof(std::optional<std::int32_t>) == sizeof(std::uint64_t));
  return std::bit_cast<std::optional<std::int32_t>>((std::uint64_t{1} << 32) | static_cast<std::uint32_t>(rounded));
}

std::u16string mid(std::u16string_view text, std::size_t start, std::size_t length) {
  if (start == 0 || start > text.size()) return {};
  return std::u16string(text.substr(start - 1, length));
}

std::optional<std::u16string> hex_text(std::u16string_view decimal) {
  // One object for every return, so that the text is built where the caller
  // wants it: moving a short string out is a call to memmove.
  std::optional<std::u16string> text;
  if (decimal.empty()) return text;
  std::uint64_t value = 0;
  for (const char16_t c : decimal) {
    if (c < u'0' || c > u'9') return text;
    value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return text;
  }
  constexpr char16_t digits[] = u"0123456789ABCDEF";
  // Least significant digit first, from the end of a buffer that holds any
  // 32-bit value.
  char16_t hex[8];
  std::size_t first = std::size(hex);
  do {
    hex[--first] = digits[value % 16];
    value /= 16;
  } while (value != 0);
  text.emplace(hex + first, hex + std::size(hex));
  return text;
}

}  // namespace zelvo
