#include "conversions.hpp"

#include <iterator>
#include <limits>

namespace zelvo {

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
