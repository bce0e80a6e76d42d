#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text crosses into the library as UTF-16 and comes back out as UTF-8.
namespace zelvo::cli {

// Each ill-formed UTF-8 sequence (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, a cut-off sequence) becomes one U+FFFD
// per maximal subpart, as Unicode recommends.
std::u16string utf16_from_utf8(std::string_view text);

// A lone surrogate becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// The code point that starts at text[i], i moved past it: a surrogate pair
// is taken whole, a lone surrogate as itself. i must be inside text.
inline char32_t next_code_point(std::u16string_view text, std::size_t& i) {
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00u);
  }
  return c;
}

// The UTF-16 form of one code point (a pair above U+FFFF).
std::u16string utf16_of(char32_t c);

// Appends the UTF-8 form of one code point; a surrogate or a value past
// U+10FFFF is written as U+FFFD.
void append_utf8(std::string& out, char32_t c);

}  // namespace zelvo::cli
