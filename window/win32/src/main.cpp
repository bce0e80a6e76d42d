#include <windows.h>

#include "zelvo/win32/calculator_window.hpp"

// The program is its window: it opens, runs until closed, and ends.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  HWND window = zelvo::win32::create_calculator_window(instance);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);
  return zelvo::win32::run_message_loop(window);
}
