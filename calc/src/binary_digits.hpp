#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "conversions.hpp"
#include "digit_text.hpp"
#include "number_reading.hpp"

// The two digit-text procedures the frequency code is made of. They work on
// texts of digits rather than on integers because the code depends on
// exactly how they do it. Defined here and constexpr, so that the code's
// digits can be made from them while the library is compiled.
namespace zelvo {

// The binary digit text of stra, most significant digit first. Each pass
// rounds to the nearest whole number (halves to even), so a fraction is
// rounded away on the first pass: bin(15399.98) == bin(15400). Empty for
// stra of 0 or less, and for a number that rounds outside 32 bits.
constexpr DigitText bin(double stra) {
  // Digits are found least significant first, so they fill the buffer from
  // its end; 32 places hold any 32-bit count.
  char16_t digits[32]{};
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

// The decimal text ("0" to "15") of the nibble text stra (four binary
// digits, most significant first) read with its bit order reversed:
// fz(u"0011") == u"12". Another text gives whatever the same sum makes of
// it, never undefined behaviour.
constexpr DigitText fz(std::u16string_view stra) {
  // Putting each character in front of the ones before reverses the text;
  // at most four of them, so they are built from the end of a small buffer.
  char16_t reversed[4]{};
  std::size_t first = std::size(reversed);
  for (std::size_t position = 1; position <= 4; ++position) {
    for (const char16_t c : mid(stra, position, 1)) reversed[--first] = c;
  }
  // "1100" read as one thousand one hundred: its decimal digits are the
  // nibble's bits, last bit first.
  const NumberReading reading = read_number({reversed + first, std::size(reversed) - first});
  const std::int32_t v = round_half_even(reading.value).value_or(0);
  std::int32_t sum = (v % 1000) / 100 * 4 + (v / 1000) * 8 + ((v % 100) / 10) * 2 + (v % 10);
  // Written as decimal text, least significant digit first from the end; a
  // sign only for what another text than a nibble makes of the sum.
  const bool negative = sum < 0;
  char16_t text[16]{};
  std::size_t start = std::size(text);
  do {
    const std::int32_t digit = sum % 10;
    text[--start] = static_cast<char16_t>(u'0' + (negative ? -digit : digit));
    sum /= 10;
  } while (sum != 0);
  if (negative) text[--start] = u'-';
  return {text + start, text + std::size(text)};
}

}  // namespace zelvo
