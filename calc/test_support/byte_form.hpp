#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zelvo/fixed_code.hpp"
#include "zelvo/frequency_code.hpp"

// The frequency code of a step count, written the second way a code can be
// read: "FF", then the three bytes of W = (R << 4) | kind digit, least
// significant byte first, R being the step count with its 16 bits reversed.
// It is made from integers alone, never from the library's digit texts, so
// that it can check them; and it allocates nothing, so that it can stand as
// the floor the library is measured against.
namespace zelvo::oracle {

constexpr std::uint32_t reversed_16_bits(std::uint32_t v) {
  // Swaps ever larger groups: neighbouring bits, pairs, nibbles, bytes.
  v = ((v & 0x5555U) << 1) | ((v >> 1) & 0x5555U);
  v = ((v & 0x3333U) << 2) | ((v >> 2) & 0x3333U);
  v = ((v & 0x0F0FU) << 4) | ((v >> 4) & 0x0F0FU);
  return ((v & 0x00FFU) << 8) | ((v >> 8) & 0x00FFU);
}

// steps must fit in 16 bits.
constexpr FixedCode byte_form(std::uint32_t steps, Kind kind) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  const std::uint32_t w = (reversed_16_bits(steps) << 4) | (kind == Kind::receive ? 5U : 6U);
  std::uint64_t text = FixedCode::byte_at('F', 0) | FixedCode::byte_at('F', 1);
  for (std::size_t byte = 0; byte < 3; ++byte) {
    const std::uint32_t b = (w >> (8 * byte)) & 0xFFU;
    text |= FixedCode::byte_at(hex[b >> 4], 2 + 2 * byte) | FixedCode::byte_at(hex[b & 0xFU], 3 + 2 * byte);
  }
  return FixedCode::from_word(text);
}

// The worked example: 15400 steps, R = 0x143C, W = 0x143C5.
static_assert(byte_form(15400, Kind::receive) == "FFC54301");

}  // namespace zelvo::oracle
