// The Windows floor: the least Win32 program that shows one window with the
// calculator's client size and frame (a tool window with a caption and a
// close box) and paints it. With the argument "label" it also shows one line
// of Chinese text in the system's message font, which tells how much of a
// window's cost is the font. Built as win32_window_v6 it also loads the
// version 6 common controls, as zelvo.exe does, which tells their share.
#include <windows.h>
#ifdef ZELVO_FLOOR_COMMON_CONTROLS
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int show) {
#ifdef ZELVO_FLOOR_COMMON_CONTROLS
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);
#endif
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"win32_window";
  if (RegisterClassExW(&window_class) == 0) return 1;

  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  constexpr DWORD ex_style = WS_EX_TOOLWINDOW;
  RECT frame{0, 0, 312, 143};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  HWND window = CreateWindowExW(ex_style, L"win32_window", L"win32_window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
  if (window == nullptr) return 1;
  if (command_line != nullptr && lstrcmpW(command_line, L"label") == 0) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HWND label = CreateWindowExW(0, L"STATIC", L"\u9891\u7387\u4EE3\u7801\u8BA1\u7B97\u5668",
                                 WS_CHILD | WS_VISIBLE, 8, 8, 200, 20, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&metrics.lfMessageFont)), FALSE);
  }
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
