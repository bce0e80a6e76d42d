#pragma once

#include <windows.h>

#include <string_view>

// The calculator window in plain Win32, rendered from the form description:
// creating it and running its message loop. What it shows and does is the
// form's; nothing here calculates.
namespace zelvo::win32 {

// The window class name; one window of it per program.
inline constexpr wchar_t window_class_name[] = L"Zelvo";

// Creates the window, centred on the work area and not yet shown. Sizes are
// for `dpi` dots per inch; 0 means the screen's. Controls are children with
// the ids of control_id(). Returns nullptr on failure.
HWND create_calculator_window(HINSTANCE instance, int dpi = 0);

// Runs the message loop, with the dialog keys (Tab, Shift+Tab, Enter), until
// the window is closed; returns the exit code posted with WM_QUIT.
int run_message_loop(HWND window);

// The child id of the form's control of that name; 0 when there is none.
// Ids start well above IDOK and IDCANCEL so that neither can collide.
int control_id(std::string_view name);

}  // namespace zelvo::win32
