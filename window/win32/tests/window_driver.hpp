#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Opens the calculator window in this process and drives it through its own
// message loop (run_message_loop) with real keyboard input (SendInput).
namespace zelvo::win32::testing {

class WindowDriver {
 public:
  explicit WindowDriver(int dpi = 0);
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  HWND window() const { return window_; }
  HWND control(std::string_view name) const;
  // Clicks of Command1 that reached the window (BN_CLICKED), however made.
  int clicks() const { return clicks_; }

  // Adds a step. Steps run one per timer tick; a tick comes only when the
  // queue holds no input, so each step sees the input before it handled.
  void then(std::function<void()> step);
  // Shows the window, runs the loop through every step, then closes the
  // window with its close box; returns the loop's exit code.
  int run();

 private:
  static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  WNDPROC original_ = nullptr;
  int clicks_ = 0;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
};

// Key presses through the system's input queue, as a keyboard makes them.
void press(WORD key, bool shift = false, bool control = false);
void type(std::wstring_view text);

// The name the form gives to the control that has the focus; "" for none.
std::string focused_name(const WindowDriver& driver);

// What Windows sends when the window moves to a screen of another dpi, or
// that screen's scale changes: WM_DPICHANGED from dpi `from` to `to`, with
// the window's rectangle scaled about its top left corner as the place
// suggested.
void change_dpi(HWND window, int from, int to);

// Closes and forgets a window made outside a driver (its WM_QUIT included).
void destroy_window(HWND window);

}  // namespace zelvo::win32::testing
