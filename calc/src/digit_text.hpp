#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zelvo {

// A short text of digits held by value, as bin, fz and hex_text give them:
// room for the 32 binary digits of any 32-bit number, nothing allocated, so
// that the procedures run while compiling as well as at run time.
struct DigitText {
  std::array<char16_t, 32> units{};
  std::size_t size = 0;

  constexpr DigitText() = default;
  // The characters of [first, last), at most 32 of them.
  constexpr DigitText(const char16_t* first, const char16_t* last) {
    for (; first != last && size < units.size(); ++first) units[size++] = *first;
  }

  constexpr std::u16string_view view() const { return {units.data(), size}; }
  constexpr operator std::u16string_view() const { return view(); }
  friend constexpr bool operator==(const DigitText& text, std::u16string_view other) { return text.view() == other; }
};

}  // namespace zelvo
