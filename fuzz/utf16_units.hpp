// The fuzzers' reading of their bytes as UTF-16 text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The bytes as UTF-16 code units, least significant byte first; an odd last
// byte is left out.
inline std::u16string utf16_units(const std::uint8_t* data, std::size_t size) {
  std::u16string units;
  units.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return units;
}
