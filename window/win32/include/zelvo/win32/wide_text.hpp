#pragma once

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The form and the calculation keep UTF-16 as char16_t, Win32 as wchar_t;
// both are the same 16-bit code units on Windows.
namespace zelvo::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring to_wide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

inline std::u16string to_u16(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

// A short text as Win32 takes it, NUL-terminated and held in place: the
// form's own texts (caption, labels, first texts, spoken names) and the
// codes, none of which needs the heap. A longer text is cut, never overrun,
// and never between the halves of a surrogate pair; the window's tests
// check that every text of the form is shown whole.
class ShortText {
 public:
  static constexpr std::size_t capacity = 63;

  explicit ShortText(std::u16string_view text) {
    std::size_t n = std::min(text.size(), capacity);
    if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    std::copy_n(text.begin(), n, units_.begin());
    size_ = n;
  }

  const wchar_t* c_str() const { return units_.data(); }
  std::wstring_view view() const { return {units_.data(), size_}; }

 private:
  std::array<wchar_t, capacity + 1> units_{};
  std::size_t size_ = 0;
};

// The whole text of a window or control, however long.
inline std::wstring window_text(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace zelvo::win32
