#pragma once

#include <cstddef>
#include <string_view>

// Reading UTF-16 text one code point at a time, the same way wherever a
// character is counted or shown.
namespace zelvo {

// The code point that starts at text[i], i moved past it: a surrogate pair
// is taken whole, a lone surrogate as itself. i must be inside text.
inline char32_t next_code_point(std::u16string_view text, std::size_t& i) {
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00u);
  }
  return c;
}

}  // namespace zelvo
