#pragma once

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

// Appends the UTF-8 form of one code point; a surrogate or a value past
// U+10FFFF is written as U+FFFD.
void append_utf8(std::string& out, char32_t c);

}  // namespace zelvo::cli
