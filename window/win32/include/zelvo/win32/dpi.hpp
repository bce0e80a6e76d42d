#pragma once

#include <windows.h>

namespace zelvo::win32 {

// The screen's dots per inch as this (dpi-aware) process sees it.
inline int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace zelvo::win32
