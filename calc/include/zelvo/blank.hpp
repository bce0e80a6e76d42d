#pragma once

#include <cstddef>
#include <string_view>

// What an entry may hold anywhere without changing the number it says, and
// a text with those blanks taken off its ends.
namespace zelvo {

// Space, tab, line feed, carriage return and the ideographic space (U+3000)
// a Chinese input method types: reading an entry passes over them wherever
// they stand, and a pasted line of nothing else holds no entry.
constexpr bool is_blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000';
}

namespace blank_detail {

// How many units of a blank text starts (at_front) or ends with; 0 where it
// starts or ends with something else.
constexpr std::size_t blank_units(std::u16string_view text, bool at_front) {
  return !text.empty() && is_blank(at_front ? text.front() : text.back()) ? 1 : 0;
}

// The same for UTF-8: a blank is a byte of its own or, beyond ASCII, three
// bytes that together make one.
constexpr std::size_t blank_units(std::string_view text, bool at_front) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char edge = at_front ? byte(0) : byte(text.size() - 1);
  if (edge < 0x80) return is_blank(edge) ? 1 : 0;
  if (text.size() < 3) return 0;
  const std::size_t start = at_front ? 0 : text.size() - 3;
  const unsigned char lead = byte(start), second = byte(start + 1), third = byte(start + 2);
  const bool continuations = (second & 0xC0) == 0x80 && (third & 0xC0) == 0x80;
  if ((lead & 0xF0) != 0xE0 || !continuations) return 0;
  const unsigned value = (lead & 0x0FU) << 12 | (second & 0x3FU) << 6 | (third & 0x3FU);
  // A value below U+0800 is written too long, and no character.
  return value >= 0x800 && is_blank(static_cast<char16_t>(value)) ? 3 : 0;
}

template <typename Text>
constexpr Text trim(Text text) {
  while (const std::size_t n = blank_units(text, true)) text.remove_prefix(n);
  while (const std::size_t n = blank_units(text, false)) text.remove_suffix(n);
  return text;
}

}  // namespace blank_detail

// The text without the blanks around it, in UTF-16 or in UTF-8 bytes: an
// entry, a code or a cell of a list, read as the window reads an entry.
constexpr std::u16string_view trim_blanks(std::u16string_view text) { return blank_detail::trim(text); }
constexpr std::string_view trim_blanks(std::string_view text) { return blank_detail::trim(text); }

}  // namespace zelvo
