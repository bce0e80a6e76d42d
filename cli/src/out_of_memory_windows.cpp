#include "zelvo/out_of_memory.hpp"

#include <windows.h>

#include "console_code_page.hpp"
#include "zelvo/messages/messages.hpp"

namespace zelvo {

// zelvo-code's way: its message on standard error, the console's code page
// put back, and status 2, as a lack of memory ends the tool elsewhere.
void out_of_memory() {
  // Straight to the handle: nothing here may ask for memory.
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), messages::text::out_of_memory.data(),
            static_cast<DWORD>(messages::text::out_of_memory.size()), &written, nullptr);
  cli::put_back_console_code_page();
  ExitProcess(messages::exit_usage);
}

}  // namespace zelvo
