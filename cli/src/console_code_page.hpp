#pragma once

// Windows only: the console's output code page, which outlives the program
// that sets it and so must be put back.
namespace zelvo::cli {

// Sets the console's output code page to UTF-8, the tool's output, for
// as long as it lives, and puts the console's own back when it goes; also
// when the tool is ended by abort, Ctrl+C, Ctrl+Break or the console
// closing, which run no destructor. Does nothing without a console or
// when the console is in UTF-8 already. One at a time.
class Utf8ConsoleOutput {
 public:
  Utf8ConsoleOutput();
  ~Utf8ConsoleOutput();
  Utf8ConsoleOutput(const Utf8ConsoleOutput&) = delete;
  Utf8ConsoleOutput& operator=(const Utf8ConsoleOutput&) = delete;
};

// Puts the console's own code page back at once, for an ending that runs
// no destructor; nothing when it is not changed.
void put_back_console_code_page();

}  // namespace zelvo::cli
