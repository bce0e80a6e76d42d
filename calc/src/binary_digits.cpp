#include "binary_digits.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "conversions.hpp"
#include "number_reading.hpp"

namespace zelvo {

std::u16string bin(double stra) {
  // Digits are found least significant first, so they fill the buffer from
  // its end; 32 places hold any 32-bit count.
  char16_t digits[32];
  std::size_t first = std::size(digits);
  double x = stra;
  while (x > 0) {
    const std::optional<std::int32_t> w = round_half_even(x);
    if (!w) return {};
    digits[--first] = *w % 2 == 0 ? u'0' : u'1';
    x = static_cast<double>(*w / 2);
  }
  return {digits + first, digits + std::size(digits)};
}

std::u16string fz(std::u16string_view stra) {
  // Putting each character in front of the ones before reverses the text;
  // at most four of them, so they are built from the end of a small buffer.
  char16_t reversed[4];
  std::size_t first = std::size(reversed);
  for (std::size_t position = 1; position <= 4; ++position) {
    for (const char16_t c : mid(stra, position, 1)) reversed[--first] = c;
  }
  // "1100" read as one thousand one hundred: its decimal digits are the
  // nibble's bits, last bit first.
  const NumberReading reading = read_number({reversed + first, std::size(reversed) - first});
  const std::int32_t v = round_half_even(reading.value).value_or(0);
  const std::int32_t sum = (v % 1000) / 100 * 4 + (v / 1000) * 8 + ((v % 100) / 10) * 2 + (v % 10);
  char text[16];
  char* const end = std::to_chars(std::begin(text), std::end(text), sum).ptr;
  return std::u16string(std::begin(text), end);
}

}  // namespace zelvo
