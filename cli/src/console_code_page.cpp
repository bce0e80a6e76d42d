#include "console_code_page.hpp"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace zelvo::cli {
namespace {

// The console's code page from before the tool, while it is to be put
// back; 0 otherwise. Shared with the handlers below, which Windows and the
// C runtime call with nothing of ours (a console event on a thread of its
// own).
std::atomic<UINT> console_page{0};

void put_back() {
  if (const UINT page = console_page.exchange(0); page != 0) SetConsoleOutputCP(page);
}

// Then the next handler, in the end Windows' own, which ends the process.
BOOL WINAPI on_console_event(DWORD) {
  put_back();
  return FALSE;
}

// abort goes on to end the process with status 3 when this returns.
void on_abort(int) { put_back(); }

}  // namespace

void put_back_console_code_page() { put_back(); }

Utf8ConsoleOutput::Utf8ConsoleOutput() {
  const UINT page = GetConsoleOutputCP();
  if (page == 0 || page == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
  console_page = page;
  SetConsoleCtrlHandler(on_console_event, TRUE);
  std::signal(SIGABRT, on_abort);
}

Utf8ConsoleOutput::~Utf8ConsoleOutput() {
  put_back();
  SetConsoleCtrlHandler(on_console_event, FALSE);
  std::signal(SIGABRT, SIG_DFL);
}

}  // namespace zelvo::cli
