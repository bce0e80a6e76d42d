#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "commands.hpp"
#include "io.hpp"
#include "reader_language.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/messages/messages.hpp"

#ifdef _WIN32
#include "console_code_page.hpp"
#include "zelvo/text/text_encoding.hpp"
#endif

namespace {

int run_tool(const std::vector<std::string>& args) {
  const zelvo::cli::StandardStreams streams = zelvo::cli::standard_streams();
  const zelvo::messages::Language language = zelvo::cli::reader_language();
  // Nothing the tool does throws but for lack of memory; that too ends
  // with a message rather than an abort. A build without exceptions (the
  // Windows one) ends so in its allocator.
#if defined(__cpp_exceptions)
  try {
    return zelvo::cli::run(language, args, *streams.in, *streams.out, *streams.err);
  } catch (const std::bad_alloc&) {
    std::ignore = streams.err->write(zelvo::messages::words(language, zelvo::messages::text::out_of_memory));
    return zelvo::messages::exit_usage;
  }
#else
  return zelvo::cli::run(language, args, *streams.in, *streams.out, *streams.err);
#endif
}

}  // namespace

#ifdef _WIN32
// Windows hands over the arguments as UTF-16 only through wmain; the rest
// of the tool takes them as UTF-8, and so does the console while it runs.
int wmain(int argc, wchar_t** argv) {
  const zelvo::cli::Utf8ConsoleOutput console;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::u16string wide;
    for (const wchar_t* p = argv[i]; *p != L'\0'; ++p) wide.push_back(static_cast<char16_t>(*p));
    args.push_back(zelvo::text::utf8_from_utf16(wide));
  }
  return run_tool(args);
}
#else
int main(int argc, char** argv) { return run_tool(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
