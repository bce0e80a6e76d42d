#include "zelvo/out_of_memory.hpp"

#include <windows.h>

#include <string_view>

#include "console_code_page.hpp"
#include "reader_language.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/messages/messages.hpp"

namespace zelvo {

// zelvo-code's way: its message on standard error, the console's code page
// put back, and status 2, as a lack of memory ends the tool elsewhere.
void out_of_memory() {
  // Straight to the handle: nothing here may ask for memory, and finding
  // the words asks none.
  const std::string_view said = messages::words(cli::reader_language(), messages::text::out_of_memory);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), said.data(), static_cast<DWORD>(said.size()), &written, nullptr);
  cli::put_back_console_code_page();
  ExitProcess(messages::exit_usage);
}

}  // namespace zelvo
