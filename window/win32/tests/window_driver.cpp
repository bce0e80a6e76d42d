/*
 * Runs a real calculator window through a list of queued steps and feeds it keyboard input as the
 * system would deliver it. The constructor creates the window and puts watch in front of its
 * window procedure, and a window property leads watch back to its driver. Steps are queued with
 * then; run shows the window, starts a timer and enters the message loop, where each timer message
 * that finds no input waiting runs one step, or asks the window to close once none are left.
 */
#include "window_driver.hpp"

#include <gtest/gtest.h>

#include "zelvo/win32/calculator_window.hpp"
#include "zelvo/window/form.hpp"

namespace zelvo::win32::testing {
namespace {

constexpr UINT_PTR step_timer = 0x5E7;
constexpr wchar_t driver_property[] = L"zelvo.test.driver";

INPUT key_input(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void send(std::vector<INPUT>& inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  ASSERT_EQ(sent, inputs.size()) << "SendInput failed: " << GetLastError();
}

// Discards what is left in the thread's queue, WM_QUIT included; a leftover quit would end the
// next window's message loop at once.
void drain_quit() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

WindowDriver::WindowDriver(int dpi) : window_(create_calculator_window(GetModuleHandleW(nullptr), dpi)) {
  if (!window_) return;
  // Set before the procedure is replaced: without the property, watch hands messages to
  // DefWindowProcW and the window's own procedure is skipped.
  SetPropW(window_, driver_property, this);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowDriver::watch)));
}

WindowDriver::~WindowDriver() {
  if (IsWindow(window_)) DestroyWindow(window_);
  drain_quit();
}

HWND WindowDriver::control(std::string_view name) const { return GetDlgItem(window_, control_id(name)); }

void WindowDriver::then(std::function<void()> step) { steps_.push_back(std::move(step)); }

int WindowDriver::run() {
  if (!window_) {
    ADD_FAILURE() << "the window was not created";
    return -1;
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  SetTimer(window_, step_timer, 20, nullptr);
  return run_message_loop(window_);
}

LRESULT CALLBACK WindowDriver::watch(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = static_cast<WindowDriver*>(GetPropW(window, driver_property));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_COMMAND && LOWORD(wparam) == control_id("Command1") && HIWORD(wparam) == BN_CLICKED) {
    ++self->clicks_;
  }
  if (message == WM_TIMER && wparam == step_timer) {
    // The timer keeps running, so the step is tried again at a later tick, after the keys sent by
    // the step before have left the queue.
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return 0;  // input still on its way
    if (self->next_ < self->steps_.size()) {
      // The index moves on before the call, so a step that pumps messages itself cannot be entered
      // twice.
      self->steps_[self->next_++]();
    } else {
      KillTimer(window, step_timer);
      // What the close box sends.
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemovePropW(window, driver_property);
    self->window_ = nullptr;
  }
  return CallWindowProcW(self->original_, window, message, wparam, lparam);
}

void change_dpi(HWND window, int from, int to) {
  RECT suggested{};
  GetWindowRect(window, &suggested);
  // The top left corner stays and the size scales, rounded to nearest: 401 px wide at 96 dpi
  // becomes 602 at 144.
  suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, to, from);
  suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, to, from);
  const auto dpi = static_cast<WORD>(to);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Modifiers go down first and up last, all in one SendInput call so that no other input falls
// between them.
void press(WORD key, bool shift, bool control) {
  std::vector<INPUT> inputs;
  if (control) inputs.push_back(key_input(VK_CONTROL, false));
  if (shift) inputs.push_back(key_input(VK_SHIFT, false));
  inputs.push_back(key_input(key, false));
  inputs.push_back(key_input(key, true));
  if (shift) inputs.push_back(key_input(VK_SHIFT, true));
  if (control) inputs.push_back(key_input(VK_CONTROL, true));
  send(inputs);
}

// Sends UTF-16 units instead of virtual keys, so the result does not depend on the keyboard
// layout.
void type(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (const wchar_t c : text) {
    for (const bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(c);
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  send(inputs);
}

// GetFocus sees only the calling thread's focus, so this belongs in a step, on the window's
// thread.
std::string focused_name(const WindowDriver& driver) {
  HWND focus = GetFocus();
  if (!focus) return "";
  for (const auto& c : zelvo::window::calculator_form().controls) {
    if (driver.control(c.name) == focus) return std::string(c.name);
  }
  return focus == driver.window() ? "(window)" : "(other)";
}

void destroy_window(HWND window) {
  if (IsWindow(window)) DestroyWindow(window);
  drain_quit();
}

}  // namespace zelvo::win32::testing
