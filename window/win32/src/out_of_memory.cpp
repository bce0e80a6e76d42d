#include "zelvo/out_of_memory.hpp"

#include <windows.h>

#include "zelvo/win32/wide_text.hpp"
#include "zelvo/window/form.hpp"

namespace zelvo {

// The window's way: a message box.
void out_of_memory() {
  // No owner and task modal: it shows even before the window is made.
  MessageBoxW(nullptr, L"内存不足，Zelvo 无法继续运行。", win32::ShortText(window::calculator_form().caption).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(2);
}

}  // namespace zelvo
