#pragma once

#include <windows.h>

namespace zelvo::win32 {

// Makes every paste into an edit box (Ctrl+V, Shift+Insert, the context
// menu's Paste) keep only the pasted text's first line, by the form's rule,
// in place of the edit control's own paste. False when the box could not be
// changed; it then pastes as the edit control does.
bool paste_first_lines(HWND box);

}  // namespace zelvo::win32
