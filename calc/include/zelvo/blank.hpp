#pragma once

// What an entry may hold anywhere without changing the number it says.
namespace zelvo {

// Space, tab, line feed, carriage return and the ideographic space (U+3000)
// a Chinese input method types: reading an entry passes over them wherever
// they stand, and a pasted line of nothing else holds no entry.
constexpr bool is_blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000';
}

}  // namespace zelvo
