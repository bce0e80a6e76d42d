#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "zelvo/frequency_code.hpp"

// The frequency code of a step count, written the second way a code can be
// read: "FF", then the three bytes of W = (R << 4) | kind digit, least
// significant byte first, R being the step count with its 16 bits reversed.
// It is made from integers alone, never from the library's digit texts, so
// that it can check them; and it allocates nothing, so that it can stand as
// the floor the library is measured against.
namespace zelvo::oracle {

// Eight UTF-16 units held by value.
struct ByteForm {
  std::array<char16_t, 8> units{};

  constexpr operator std::u16string_view() const { return {units.data(), units.size()}; }
  friend constexpr bool operator==(const ByteForm& form, std::u16string_view text) {
    return std::u16string_view(form) == text;
  }
  // Shown as its ASCII text in a failed assertion.
  friend void PrintTo(const ByteForm& form, std::ostream* out) {
    for (const char16_t c : form.units) *out << static_cast<char>(c);
  }
};

constexpr std::uint32_t reversed_16_bits(std::uint32_t v) {
  // Swaps ever larger groups: neighbouring bits, pairs, nibbles, bytes.
  v = ((v & 0x5555U) << 1) | ((v >> 1) & 0x5555U);
  v = ((v & 0x3333U) << 2) | ((v >> 2) & 0x3333U);
  v = ((v & 0x0F0FU) << 4) | ((v >> 4) & 0x0F0FU);
  return ((v & 0x00FFU) << 8) | ((v >> 8) & 0x00FFU);
}

// steps must fit in 16 bits.
constexpr ByteForm byte_form(std::uint32_t steps, Kind kind) {
  constexpr std::u16string_view hex = u"0123456789ABCDEF";
  const std::uint32_t w = (reversed_16_bits(steps) << 4) | (kind == Kind::receive ? 5U : 6U);
  ByteForm form{{u'F', u'F'}};
  for (std::size_t byte = 0; byte < 3; ++byte) {
    const std::uint32_t b = (w >> (8 * byte)) & 0xFFU;
    form.units[2 + 2 * byte] = hex[b >> 4];
    form.units[3 + 2 * byte] = hex[b & 0xFU];
  }
  return form;
}

// The worked example: 15400 steps, R = 0x143C, W = 0x143C5.
static_assert(byte_form(15400, Kind::receive) == u"FFC54301");

}  // namespace zelvo::oracle
