#include <iostream>
#include <string>
#include <vector>

#include "program.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "utf8.hpp"
#endif

namespace {

int run_tool(const std::vector<std::string>& args) {
  std::ios_base::sync_with_stdio(false);
  return zelvo::cli::run(args, std::cin, std::cout, std::cerr);
}

}  // namespace

#ifdef _WIN32
// Windows hands over the arguments as UTF-16 only through wmain; the rest
// of the tool takes them as UTF-8. The streams are switched to binary so
// that line ends pass through as they are.
int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::u16string wide;
    for (const wchar_t* p = argv[i]; *p != L'\0'; ++p) wide.push_back(static_cast<char16_t>(*p));
    args.push_back(zelvo::cli::utf8_from_utf16(wide));
  }
  return run_tool(args);
}
#else
int main(int argc, char** argv) { return run_tool(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
