#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "zelvo/encode.hpp"

namespace zelvo::lists {

// A code's eight units, all ASCII, as eight bytes.
using AsciiCode = std::array<char, 8>;

// The units are all below 0x80, so each one's high byte is 0.
inline AsciiCode ascii_code(const FixedCode& code) {
  AsciiCode bytes;
#if defined(__SSE2__)
  // All eight at once: packed to bytes, which keeps each unit below 0x80 as
  // it is. Read as the two halves the library wrote them in: one read of
  // both waited for the two writes to reach memory.
  const auto half = [&](std::size_t at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&code.units[at])); };
  const __m128i units = _mm_unpacklo_epi64(half(0), half(4));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes.data()), _mm_packus_epi16(units, units));
#else
  if constexpr (std::endian::native == std::endian::little) {
    // Four units to a word, first lowest; each unit's byte moved down next
    // to the one before, in two rounds of shifts.
    std::array<std::uint64_t, 2> words;
    static_assert(sizeof words == sizeof code.units);
    std::memcpy(words.data(), code.units.data(), sizeof words);
    for (std::size_t w = 0; w < words.size(); ++w) {
      std::uint64_t x = words[w];
      x = (x | (x >> 8)) & 0x0000FFFF0000FFFFU;
      x = (x | (x >> 16)) & 0x00000000FFFFFFFFU;
      const auto four = static_cast<std::uint32_t>(x);
      std::memcpy(bytes.data() + 4 * w, &four, sizeof four);
    }
  } else {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(code.units[i]);
  }
#endif
  return bytes;
}

}  // namespace zelvo::lists
