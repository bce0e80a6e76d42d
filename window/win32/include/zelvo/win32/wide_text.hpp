#pragma once

#include <windows.h>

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
