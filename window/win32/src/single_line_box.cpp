// Pastes into an edit box by the form's one-line rule; every other key,
// click and menu entry is the edit control's own.
#include "single_line_box.hpp"

#include <commctrl.h>

#include <cwchar>
#include <string>

#include "zelvo/win32/wide_text.hpp"
#include "zelvo/window/form.hpp"

namespace zelvo::win32 {
namespace {

// The clipboard's text, however long; empty when it holds none.
std::u16string clipboard_text(HWND owner) {
  std::u16string text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Never past the memory, whether or not the text ends in a NUL.
      text = to_u16(std::wstring_view(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t))));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// As typing would, so that undo takes the paste back; the box's length limit
// cuts it as it cuts typing. A paste that holds no entry changes nothing.
void paste_first_line(HWND box) {
  if (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) return;
  const std::u16string pasted = clipboard_text(box);
  const std::u16string_view line = window::first_line(pasted);
  if (line.empty()) return;
  SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(to_wide(line).c_str()));
}

LRESULT CALLBACK box_procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR) {
  switch (message) {
    case WM_PASTE:
      paste_first_line(box);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, box_procedure, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(box, message, wparam, lparam);
}

}  // namespace

bool paste_first_lines(HWND box) { return SetWindowSubclass(box, box_procedure, 0, 0) != FALSE; }

}  // namespace zelvo::win32
